/*
 * Drives an action from its bindings to its phases and notifications. Enable and Update get a
 * reading from Evaluate and hand it to Take, which stores the value before calling handlers
 * through Enter, so a handler reads the new state. A handler may disable the action while Take is
 * running, so the code checks for that before it goes on to another phase.
 */
#include "engine/input/input_action.h"

#include "engine/input/action_map.h"

#include <cmath>
#include <optional>

namespace gloam {

InputAction::InputAction(ActionMap& map, std::string name, std::string id, ActionType type,
                         std::string expectedControlType, bool initialStateCheck, bool vector,
                         std::vector<InputProcessor> processors)
    : map_(map),
      name_(std::move(name)),
      id_(std::move(id)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      initialStateCheck_(initialStateCheck),
      vector_(vector),
      processors_(std::move(processors)) {}

SourceReading InputAction::Evaluate() const {
  std::optional<SourceReading> best;
  for (const BindingSource& source : sources_) {
    const auto reading = ReadSource(source, map_);
    // Bindings compete by magnitude before the action's own processors run; the winner is measured
    // again afterwards.
    if (reading && (!best || reading->magnitude > best->magnitude)) best = reading;
  }
  SourceReading result;
  if (best) result.value = ApplyProcessors(processors_, best->value);
  result.magnitude = vector_ ? glm::length(result.value) : std::abs(result.value.x);
  return result;
}

void InputAction::Enable() {
  if (enabled()) return;
  const SourceReading now = Evaluate();
  // Take starts Value and Button actions only from Waiting, so the phase must be set before it
  // runs.
  phase_ = ActionPhase::Waiting;
  pressedBefore_ = false;
  if (initialStateCheck_) {
    ignoringHeld_ = false;
    Take(now);
  } else {
    ignoringHeld_ = type_ == ActionType::Button ? now.magnitude >= kPressPoint : now.magnitude > 0;
    // Update compares against this value to notice when a held control of a non-Button action
    // moves.
    valueAtEnable_ = now.value;
  }
}

void InputAction::Disable() {
  if (!enabled()) return;
  const bool active = phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed;
  phase_ = ActionPhase::Disabled;
  value_ = {0, 0};
  magnitude_ = 0;
  pressed_ = pressedBefore_ = ignoringHeld_ = false;
  // State is cleared first, so handlers see a disabled action at zero. An action that was only
  // waiting sends nothing.
  if (active) canceled.Call({*this, ActionPhase::Canceled});
}

void InputAction::Update() {
  if (!enabled()) return;
  // Must come before Take overwrites pressed_, or presses and releases in this frame would be
  // lost.
  pressedBefore_ = pressed_;
  SourceReading now = Evaluate();
  if (ignoringHeld_) {
    ignoringHeld_ =
        type_ == ActionType::Button ? now.magnitude >= kPressPoint : now.value == valueAtEnable_;
    if (ignoringHeld_) now = {};
  }
  Take(now);
}

bool InputAction::Enter(ActionPhase phase, const ActionNotification& notification) {
  phase_ = phase;
  notification.Call({*this, phase});
  return enabled();
}

void InputAction::Take(const SourceReading& reading) {
  const Vec2 before = value_;
  value_ = reading.value;
  magnitude_ = reading.magnitude;
  pressed_ = magnitude_ >= kPressPoint;
  const bool actuated = magnitude_ > 0;
  switch (type_) {
    case ActionType::Value:
      if (actuated && phase_ == ActionPhase::Waiting) {
        if (Enter(ActionPhase::Started, started)) Enter(ActionPhase::Performed, performed);
      } else if (actuated && value_ != before) {
        Enter(ActionPhase::Performed, performed);
      } else if (!actuated && phase_ != ActionPhase::Waiting) {
        // Going back to Waiting only if still enabled keeps a disabled action from being revived.
        if (Enter(ActionPhase::Canceled, canceled)) phase_ = ActionPhase::Waiting;
      }
      break;
    case ActionType::Button:
      if (actuated && phase_ == ActionPhase::Waiting && !Enter(ActionPhase::Started, started))
        break;
      // A trigger at 0.3 starts, at 0.6 performs and at 0.4 cancels. A key going from 0 to 1
      // starts and performs in the same call.
      if (phase_ == ActionPhase::Started && pressed_) {
        Enter(ActionPhase::Performed, performed);
      } else if ((phase_ == ActionPhase::Started && !actuated) ||
                 (phase_ == ActionPhase::Performed && !pressed_)) {
        if (Enter(ActionPhase::Canceled, canceled)) phase_ = ActionPhase::Waiting;
      }
      break;
    case ActionType::PassThrough:
      if (value_ != before) Enter(ActionPhase::Performed, performed);
      break;
  }
}

}  // namespace gloam
