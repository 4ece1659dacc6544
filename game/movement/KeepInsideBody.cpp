/*
 * Measures the object's distance from the capsule's axis after the frame's other movement and,
 * when it is too far out, moves it back along that same line.
 */
#include "game/movement/KeepInsideBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics.h"
#include "engine/render.h"

namespace gloam::game {

GLOAM_DESCRIBE(KeepInsideBody, Component) {
  r.Field("body", &KeepInsideBody::body);
  r.Field("margin", &KeepInsideBody::margin).Range(0, FieldRange::kNoMax);
}

// Distance from the eye to a near plane corner. With near 0.1, a 60 degree view and aspect 16:9 it
// is the root of 0.1² + 0.058² + 0.103², about 0.154.
float KeepInsideBody::Reach() const {
  const Camera* camera = object().Get<Camera>();
  if (!camera) return 0;
  const float halfHeight = camera->nearClip * std::tan(glm::radians(camera->fieldOfView) / 2);
  const float halfWidth = halfHeight * camera->Aspect();
  return std::sqrt(camera->nearClip * camera->nearClip + halfHeight * halfHeight +
                   halfWidth * halfWidth);
}

void KeepInsideBody::OnLateFrame() {
  if (!body) return;
  const Transform& frame = body->transform();
  const Vec3 scale = frame.LossyScale();
  const float radius = body->Radius() * std::max(std::abs(scale.x), std::abs(scale.z));
  const Vec3 centre = frame.TransformPoint(body->Center());
  const Vec3 up = frame.Up();

  // Only the distance from the axis counts: along it the view may sink with a fall.
  const Vec3 at = transform().Position();
  Vec3 out = at - centre;
  out -= up * glm::dot(out, up);
  // When margin and reach use up the radius this is 0, and the object lands on the axis itself.
  const float allowed = std::max(0.0f, radius - margin - Reach());
  const float distance = glm::length(out);
  if (distance <= allowed) return;
  // At distance 0.5 with 0.3 allowed, 0.4 of `out` is taken off, which leaves 0.3.
  transform().SetPosition(at - out * (1 - allowed / distance));
}

}  // namespace gloam::game
