/*
 * Moves the point, taking the delta before the position is overwritten.
 */
#include "engine/input/pointer_device.h"

namespace gloam {

void PointerDevice::MoveTo(Vec2 to) {
  MutableControl(kDelta).Add(to - position());
  MutableControl(kPosition).Write(to);
}

}  // namespace gloam
