#pragma once
// A device that is one point with a press: the pen, and the generic pointer that follows
// whichever of the mouse, the primary touch and the pen moved last.

#include "engine/input/input_device.h"

namespace gloam {

class PointerDevice final : public InputDevice {
 public:
  PointerDevice(DeviceKind kind, int id) : InputDevice(kind, id) {}

  Vec2 position() const { return control(kPosition).ReadVec2(); }
  Vec2 delta() const { return control(kDelta).ReadVec2(); }
  const InputControl& press() const { return control(kPress); }

  // The movement of this frame grows by the change of position.
  void MoveTo(Vec2 position);
  void SetPress(bool pressed) { MutableControl(kPress).Write(pressed ? 1.0f : 0.0f); }

 private:
  static constexpr int kPosition = 0, kDelta = 1, kPress = 2;
};

}  // namespace gloam
