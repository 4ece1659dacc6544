/*
 * Turns one JSON step of a playtest script into input events and queues them on the input system.
 * ApplyScriptInput finds the device a step names and gives its value to the reader for that
 * device, which checks the fields and appends events to a local list. Errors leave through
 * Malformed as a ValueError that starts with the place of the mistake. The list is queued only
 * once the whole step has been read, so a reader that throws halfway has not touched the queue.
 */
#include "engine/input/script_input.h"

#include "engine/input/input_system.h"
#include "engine/reflect/field_traits.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

namespace {

// ApplyScriptInput reads a kind it has no branch for as a pen, so a name added here needs a branch
// of its own there.
constexpr std::string_view kDevices[] = {"keyboard", "mouse", "gamepad", "touch", "touches", "pen"};

[[noreturn]] void Malformed(const std::string& where, const std::string& what) {
  throw ValueError(where + ": " + what);
}

// Refuses a misspelled field instead of ignoring it. It does not look for absent fields; a reader
// that requires one tests for it itself.
void OnlyKeys(const Json& j, const std::string& where,
              std::initializer_list<std::string_view> keys) {
  if (!j.is_object()) Malformed(where, "expected an object, got " + DescribeJson(j));
  for (const auto& [key, value] : j.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      Malformed(where, "unknown field \"" + key + "\"");
}

bool Flag(const Json& j, const std::string& where) {
  if (!j.is_boolean()) Malformed(where, "expected true or false, got " + DescribeJson(j));
  return j.get<bool>();
}

float UnitNumber(const Json& j, const std::string& where) {
  if (!j.is_number() || j.get<double>() < 0 || j.get<double>() > 1)
    Malformed(where, "expected a number from 0 to 1, got " + j.dump());
  return j.get<float>();
}

// The array and size tests stand first because the tests after them index j[0] and j[1].
Vec2 Pair(const Json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number() ||
      !std::isfinite(j[0].get<double>()) || !std::isfinite(j[1].get<double>()))
    Malformed(where, "expected a list of 2 numbers, got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

// Each component is checked on its own, so [1, 1] passes although its length is about 1.41.
Vec2 StickPair(const Json& j, const std::string& where) {
  const Vec2 value = Pair(j, where);
  if (std::abs(value.x) > 1 || std::abs(value.y) > 1)
    Malformed(where, "each component goes from -1 to 1, got " + j.dump());
  return value;
}

void ReadKeyboard(const Json& j, std::vector<InputEvent>& out) {
  if (!j.is_object()) Malformed("keyboard", "expected keys and true/false, got " + DescribeJson(j));
  for (const auto& [key, held] : j.items()) {
    const std::string where = "keyboard \"" + key + "\"";
    if (!FindControlIndex(DeviceKind::Keyboard, key)) Malformed(where, "no such key");
    out.push_back(KeyEvent{key, Flag(held, where)});
  }
}

void ReadMouse(const Json& j, std::vector<InputEvent>& out) {
  OnlyKeys(j, "mouse", {"position", "move", "left", "right", "middle"});
  MouseMotionEvent motion;
  if (j.contains("position")) motion.position = Pair(j["position"], "mouse position");
  if (j.contains("move")) motion.movement = Pair(j["move"], "mouse move");
  // A step with buttons alone adds no motion. The motion goes ahead of the buttons, so a press in
  // the same step comes after the move.
  if (motion.position || motion.movement) out.push_back(motion);
  for (const char* button : {"left", "right", "middle"})
    if (j.contains(button))
      out.push_back(MouseButtonEvent{std::string(button) + "Button",
                                     Flag(j[button], std::string("mouse ") + button)});
}

// A step is either a lone disconnect or an optional connect followed by controls. The id is read
// first because each event and the later messages carry it.
void ReadGamepad(const Json& j, const InputSystem& input, std::vector<InputEvent>& out) {
  OnlyKeys(j, "gamepad",
           {"id", "connect", "family", "disconnect", "leftStick", "rightStick", "leftTrigger",
            "rightTrigger", "buttons"});
  if (!j.contains("id") || !j["id"].is_number_integer())
    Malformed("gamepad", "needs a whole-number \"id\"");
  const int pad = j["id"].get<int>();
  const std::string where = "gamepad " + std::to_string(pad);
  if (j.contains("disconnect")) {
    // Exactly two members means the id and the disconnect; a third, such as "buttons", is refused,
    // and so is false.
    if (j.size() != 2 || !Flag(j["disconnect"], where + " disconnect"))
      Malformed(where, "\"disconnect\": true goes alone with the id");
    // WillBeConnected counts events still in the queue, so a pad connected by the step before can
    // be disconnected with no frame between.
    if (!input.WillBeConnected(pad)) Malformed(where, "is not connected");
    out.push_back(GamepadConnectionEvent{pad, false});
    return;
  }
  if (j.contains("connect")) {
    if (!Flag(j["connect"], where + " connect")) Malformed(where, "\"connect\" takes true");
    if (input.WillBeConnected(pad)) Malformed(where, "is already connected");
    GamepadFamily family = GamepadFamily::Unknown;
    if (j.contains("family")) {
      try {
        family = FieldTraits<GamepadFamily>::FromJson(j["family"], NoObjects());
      } catch (const ValueError& e) {
        Malformed(where + " family", e.what());
      }
    }
    // This comes first in the list, so the controls of the same step reach a pad that is already
    // connected.
    out.push_back(GamepadConnectionEvent{pad, true, family});
  } else if (j.contains("family")) {
    Malformed(where, "\"family\" goes with \"connect\"");
  } else if (!input.WillBeConnected(pad)) {
    Malformed(where, "is not connected; connect it first with {\"gamepad\": {\"id\": " +
                         std::to_string(pad) + ", \"connect\": true}}");
  }
  for (const char* stick : {"leftStick", "rightStick"})
    if (j.contains(stick))
      out.push_back(GamepadControlEvent{pad, stick, StickPair(j[stick], where + " " + stick)});
  // A trigger has one value, carried in x with y left at 0: 0.5 goes out as {0.5, 0}.
  for (const char* trigger : {"leftTrigger", "rightTrigger"})
    if (j.contains(trigger))
      out.push_back(
          GamepadControlEvent{pad, trigger, {UnitNumber(j[trigger], where + " " + trigger), 0}});
  if (j.contains("buttons")) {
    const Json& buttons = j["buttons"];
    if (!buttons.is_object())
      Malformed(where + " buttons", "expected names and true/false, got " + DescribeJson(buttons));
    for (const auto& [name, held] : buttons.items()) {
      const std::string at = where + " button \"" + name + "\"";
      const auto index = FindControlIndex(DeviceKind::Gamepad, name);
      // A control that is on the gamepad but is not a button is refused here too; the index is
      // tested first because it may be empty.
      if (!index || Layout(DeviceKind::Gamepad)[*index].kind != ControlKind::Button)
        Malformed(at, "no such button");
      out.push_back(GamepadControlEvent{pad, name, {Flag(held, at) ? 1.0f : 0.0f, 0}});
    }
  }
}

TouchEvent ReadTouch(const Json& j, const std::string& where) {
  OnlyKeys(j, where, {"id", "phase", "position"});
  if (!j.contains("id") || !j["id"].is_number_integer())
    Malformed(where, "needs a whole-number \"id\"");
  TouchEvent event;
  event.id = j["id"].get<std::int64_t>();
  const std::string at = where + " " + std::to_string(event.id);
  if (!j.contains("phase") || !j["phase"].is_string())
    Malformed(at, "needs a \"phase\" (began, moved, stationary, ended, canceled)");
  const std::string phase = j["phase"].get<std::string>();
  static const std::pair<const char*, TouchPhase> kPhases[] = {
      {"began", TouchPhase::Began},
      {"moved", TouchPhase::Moved},
      {"stationary", TouchPhase::Stationary},
      {"ended", TouchPhase::Ended},
      {"canceled", TouchPhase::Canceled}};
  const auto found = std::find_if(std::begin(kPhases), std::end(kPhases),
                                  [&](const auto& entry) { return phase == entry.first; });
  if (found == std::end(kPhases))
    Malformed(at, "unknown phase \"" + phase + "\" (began, moved, stationary, ended, canceled)");
  event.phase = found->second;
  if (j.contains("position")) event.position = Pair(j["position"], at + " position");
  // The other phases may leave the position out; Touchscreen::Apply then keeps the touch where it
  // was.
  if (!event.position && (event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved))
    Malformed(at, "\"" + phase + "\" needs a \"position\"");
  return event;
}

void ReadPen(const Json& j, std::vector<InputEvent>& out) {
  OnlyKeys(j, "pen", {"position", "press"});
  PenEvent event;
  if (j.contains("position")) event.position = Pair(j["position"], "pen position");
  if (j.contains("press")) event.press = Flag(j["press"], "pen press");
  out.push_back(event);
}

}  // namespace

bool ApplyScriptInput(InputSystem& input, const Json& step) {
  if (!step.is_object()) return false;
  const auto device = std::find_if(std::begin(kDevices), std::end(kDevices),
                                   [&](std::string_view name) { return step.contains(name); });
  if (device == std::end(kDevices)) return false;
  // A device name claims the step, so an extra member is an error here rather than a reason to
  // return false.
  if (step.size() != 1)
    Malformed("input step", "an input step holds one device, got " + step.dump());

  const Json& j = step.begin().value();
  std::vector<InputEvent> events;
  const std::string_view kind = *device;
  if (kind == "keyboard") {
    ReadKeyboard(j, events);
  } else if (kind == "mouse") {
    ReadMouse(j, events);
  } else if (kind == "gamepad") {
    ReadGamepad(j, input, events);
  } else if (kind == "touch") {
    events.push_back(ReadTouch(j, "touch"));
  } else if (kind == "touches") {
    if (!j.is_array()) Malformed("touches", "expected a list of touches, got " + DescribeJson(j));
    // The index counts from 0 and leads the message: a bad position of touch 7 in the second entry
    // is reported at "touches 1: touch 7 position".
    for (std::size_t i = 0; i < j.size(); ++i)
      events.push_back(ReadTouch(j[i], "touches " + std::to_string(i) + ": touch"));
  } else {
    ReadPen(j, events);
  }
  for (InputEvent& event : events) input.Queue(std::move(event));
  return true;
}

}  // namespace gloam
