#pragma once
// The mouse: position in screen pixels from the bottom-left corner (y up), movement in this
// frame, and three buttons.

#include "engine/input/input_device.h"
#include "engine/input/input_event.h"

namespace gloam {

class Mouse final : public InputDevice {
 public:
  explicit Mouse(int id);

  Vec2 position() const { return control(kPosition).ReadVec2(); }
  Vec2 delta() const { return control(kDelta).ReadVec2(); }
  const InputControl& leftButton() const { return control(kLeft); }
  const InputControl& rightButton() const { return control(kRight); }
  const InputControl& middleButton() const { return control(kMiddle); }

  void Apply(const MouseMotionEvent& event);
  void Apply(const MouseButtonEvent& event);

 private:
  static constexpr int kPosition = 0, kDelta = 1, kLeft = 2, kRight = 3, kMiddle = 4;
};

}  // namespace gloam
