#pragma once
// A gamepad: two sticks (read through the stick dead zone), two triggers, face buttons,
// shoulders, start/select, stick presses and the d-pad (four buttons and their 2-D value).
// A physical gamepad is one a native back end (or a playtest) reported; the virtual gamepad is
// the one on-screen controls write into.

#include "engine/input/input_device.h"
#include "engine/input/input_event.h"

#include <cstdint>

namespace gloam {

class Gamepad final : public InputDevice {
 public:
  // `pad` is the id its feeder gave it; the virtual gamepad has none of its own.
  Gamepad(int id, int pad, bool physical, GamepadFamily family = GamepadFamily::Unknown);

  bool physical() const { return physical_; }
  int pad() const { return pad_; }
  GamepadFamily family() const { return family_; }

  const InputControl& leftStick() const { return control(kLeftStick); }
  const InputControl& rightStick() const { return control(kRightStick); }
  const InputControl& leftTrigger() const { return control(kLeftTrigger); }
  const InputControl& rightTrigger() const { return control(kRightTrigger); }

  // Writes a control by name (sticks and the d-pad take both components, buttons x); the d-pad
  // vector follows its four buttons. True when what the control reads changed, which is what
  // counts as using the gamepad (stick noise inside the dead zone does not).
  bool Write(int control, Vec2 value);

  // The order of use among gamepads, for choosing the current one.
  std::uint64_t lastUsed() const { return lastUsed_; }
  void MarkUsed(std::uint64_t serial) { lastUsed_ = serial; }

 private:
  static constexpr int kLeftStick = 0, kRightStick = 1, kLeftTrigger = 2, kRightTrigger = 3;

  void UpdateDpad();

  int pad_;
  bool physical_;
  GamepadFamily family_;
  std::uint64_t lastUsed_ = 0;
};

}  // namespace gloam
