/*
 * Interprets a control's stored raw value by its kind, applying the dead zone on reading rather
 * than on writing.
 */
#include "engine/input/input_control.h"

#include <cmath>

namespace gloam {

Vec2 StickDeadZone(Vec2 raw, float min, float max) {
  const float length = glm::length(raw);
  if (length < min) return {0, 0};
  const Vec2 direction = raw / length;
  if (length > max) return direction;
  // With the default limits a length of 0.525 becomes (0.525 - 0.125) / 0.8 = 0.5.
  return direction * ((length - min) / (max - min));
}

float InputControl::Magnitude() const { return Magnitude(value_); }

Vec2 InputControl::Read(Vec2 raw) const {
  return kind_ == ControlKind::Stick ? StickDeadZone(raw) : raw;
}

float InputControl::Magnitude(Vec2 raw) const {
  return kind_ == ControlKind::Button ? std::abs(raw.x) : glm::length(Read(raw));
}

void InputControl::BeginUpdate() {
  previous_ = value_;
  // Other kinds hold their value until the next write.
  if (kind_ == ControlKind::Delta) value_ = {0, 0};
}

}  // namespace gloam
