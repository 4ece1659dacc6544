#pragma once
// An action of an action map: what the game reads (a value, a press) from whatever controls are
// bound to it.
//
// Each input update reads every binding (after its own processors); when several give a value,
// the one with the largest magnitude drives the action (ties: the earlier binding). The action's
// processors then apply to that value. A Button action is pressed from kPressPoint on; presses
// and releases this frame compare with the state at the previous input update.
//
// Enabling: an action with initialStateCheck takes its controls' state at once. Without it, a
// Button action ignores a control already held until it is released and pressed again, and a
// Value action stays at zero until its controls' value changes.
//
// Phases and notifications: Value actions start and perform when their value leaves zero, perform
// again on each change and cancel on return to zero. Button actions start when actuated, perform
// at the press point and cancel on release, or on return to zero if never pressed. PassThrough
// actions perform on every change. Handlers run during the input update.

#include "engine/core/math.h"
#include "engine/input/action_notification.h"
#include "engine/input/binding_source.h"

#include <string>
#include <vector>

namespace gloam {

class ActionMap;

enum class ActionType { Value, Button, PassThrough };

class InputAction {
 public:
  InputAction(ActionMap& map, std::string name, std::string id, ActionType type,
              std::string expectedControlType, bool initialStateCheck, bool vector,
              std::vector<InputProcessor> processors);

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  ActionType type() const { return type_; }
  const std::string& expectedControlType() const { return expectedControlType_; }
  bool initialStateCheck() const { return initialStateCheck_; }
  ActionMap& map() const { return map_; }
  bool enabled() const { return phase_ != ActionPhase::Disabled; }
  ActionPhase phase() const { return phase_; }

  // The value: 2-D actions give their vector (and its length as a float), 1-D ones x.
  Vec2 ReadVec2() const { return value_; }
  float ReadFloat() const { return vector_ ? magnitude_ : value_.x; }
  bool IsPressed() const { return pressed_; }
  bool WasPressedThisFrame() const { return pressed_ && !pressedBefore_; }
  bool WasReleasedThisFrame() const { return !pressed_ && pressedBefore_; }

  ActionNotification started;
  ActionNotification performed;
  ActionNotification canceled;

  // ---- driven by the map
  void AddSource(BindingSource source) { sources_.push_back(std::move(source)); }
  const std::vector<BindingSource>& sources() const { return sources_; }
  void Enable();
  void Disable();
  void Update();

 private:
  SourceReading Evaluate() const;
  // Takes a new reading and runs the phase changes.
  void Take(const SourceReading& reading);
  // False when a handler disabled the action.
  bool Enter(ActionPhase phase, const ActionNotification& notification);

  ActionMap& map_;
  std::string name_;
  std::string id_;
  ActionType type_;
  std::string expectedControlType_;
  bool initialStateCheck_;
  bool vector_;
  std::vector<InputProcessor> processors_;
  std::vector<BindingSource> sources_;

  ActionPhase phase_ = ActionPhase::Disabled;
  Vec2 value_{0, 0};
  float magnitude_ = 0;
  bool pressed_ = false;
  bool pressedBefore_ = false;
  // Enabled without the initial state check while its controls were actuated.
  bool ignoringHeld_ = false;
  Vec2 valueAtEnable_{0, 0};
};

}  // namespace gloam
