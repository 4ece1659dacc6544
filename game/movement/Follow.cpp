/*
 * Closes a share of the gap per frame, clamped to 1 so a long frame cannot overshoot.
 */
#include "game/movement/Follow.h"

#include <algorithm>

namespace gloam::game {

Quat Nlerp(const Quat& from, const Quat& to, float t) {
  // q and -q are the same rotation, so flipping the sign on a negative dot product picks the
  // shorter arc.
  const Quat end = glm::dot(from, to) < 0 ? -to : to;
  return glm::normalize(from * (1 - t) + end * t);
}

Quat FollowStep(Transform& self, const Transform& target, float smoothing, float dt) {
  const float positionFactor = std::clamp(dt * 10, 0.0f, 1.0f);
  const Vec3 present = self.Position();
  self.SetPosition(present + (target.Position() - present) * positionFactor);
  const Quat targetRotation = target.Rotation();
  self.SetRotation(Nlerp(self.Rotation(), targetRotation, std::clamp(smoothing * dt, 0.0f, 1.0f)));
  return targetRotation;
}

}  // namespace gloam::game
