/*
 * Turns mouse events into writes on the position, delta and button controls.
 */
#include "engine/input/mouse.h"

namespace gloam {

Mouse::Mouse(int id) : InputDevice(DeviceKind::Mouse, id) {}

void Mouse::Apply(const MouseMotionEvent& event) {
  const Vec2 from = position();
  const Vec2 to = event.position ? *event.position : from + event.movement.value_or(Vec2(0));
  // Movements add up within an update: x going 10, 15, 18 gives 5 and then 3.
  MutableControl(kDelta).Add(event.movement ? *event.movement : to - from);
  MutableControl(kPosition).Write(to);
}

void Mouse::Apply(const MouseButtonEvent& event) {
  MutableControl(event.button).Write(event.down ? 1.0f : 0.0f);
}

}  // namespace gloam
