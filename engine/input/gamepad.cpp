/*
 * Stores values written to a gamepad's controls, derives the d-pad vector from its four buttons
 * and reports whether a write had an effect, which the input system uses to rank gamepads by use.
 */
#include "engine/input/gamepad.h"

namespace gloam {

namespace {
const int kDpad = *FindControlIndex(DeviceKind::Gamepad, "dpad");
const int kDpadUp = *FindControlIndex(DeviceKind::Gamepad, "dpad/up");
const int kDpadDown = *FindControlIndex(DeviceKind::Gamepad, "dpad/down");
const int kDpadLeft = *FindControlIndex(DeviceKind::Gamepad, "dpad/left");
const int kDpadRight = *FindControlIndex(DeviceKind::Gamepad, "dpad/right");
}  // namespace

Gamepad::Gamepad(int id, int pad, bool physical, GamepadFamily family)
    : InputDevice(DeviceKind::Gamepad, id), pad_(pad), physical_(physical), family_(family) {}

bool Gamepad::Write(int index, Vec2 value) {
  InputControl& target = MutableControl(index);
  // Compared as read, after the dead zone: a stick going from 0.05 to 0.1 reads zero both times,
  // so the write gives false.
  const Vec2 before = target.ReadVec2();
  if (target.IsButton())
    target.Write(value.x);
  else
    target.Write(value);
  if (index == kDpadUp || index == kDpadDown || index == kDpadLeft || index == kDpadRight)
    UpdateDpad();
  return target.ReadVec2() != before;
}

void Gamepad::UpdateDpad() {
  auto held = [this](int index) { return control(index).IsPressed() ? 1.0f : 0.0f; };
  // Opposite buttons cancel out; right and up together give (1, 1), not normalized.
  MutableControl(kDpad).Write(
      Vec2(held(kDpadRight) - held(kDpadLeft), held(kDpadUp) - held(kDpadDown)));
}

}  // namespace gloam
