/*
 * Describes the camera's fields to level data and converts between pixels, viewport coordinates
 * and world space. A camera enters the render system's list when created, and Viewer asks that
 * system for the main one. The pixel conversions divide or multiply by the world's screen size,
 * and the ray and projection maths share the same half-angle tangent, so that one undoes the
 * other.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/render/render_system.h"

namespace gloam {

GLOAM_DESCRIBE(Camera, Component) {
  // The open ends shut out 0 and 180 degrees, where the tangent of the half angle is zero or
  // unbounded.
  r.Field("fieldOfView", &Camera::fieldOfView).Range(0, 180, FieldRange::Ends::Open);
  r.Field("near", &Camera::nearClip).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
  r.Field("far", &Camera::farClip).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
  r.Field("backgroundColor", &Camera::backgroundColor);
  r.Field("main", &Camera::main);
}

// A screen without height counts as square, which avoids a division by zero.
float Camera::Aspect() const {
  const Screen& s = world().screen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

// Also nullptr while there is no current World.
Camera* Camera::Viewer() {
  World* world = World::CurrentOrNull();
  return world ? world->Get<RenderSystem>().Viewer() : nullptr;
}

void Camera::OnCreate() { world().Get<RenderSystem>().AddCamera(*this); }

void Camera::OnLateFrame() {
  if (main) world().PublishListener(transform().Position(), transform().Rotation());
}

Vec3 Camera::ScreenToView(const Vec3& screen) const {
  const Screen& s = world().screen();
  return {screen.x / static_cast<float>(s.width), screen.y / static_cast<float>(s.height), screen.z};
}

Vec3 Camera::ViewToScreen(const Vec3& viewport) const {
  const Screen& s = world().screen();
  return {viewport.x * static_cast<float>(s.width), viewport.y * static_cast<float>(s.height),
          viewport.z};
}

Ray Camera::RayThroughView(const Vec2& viewport) const {
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Viewport 0..1 becomes -1..1, scaled to the view's extent at distance 1: the centre (0.5, 0.5)
  // gives (0, 0, 1). A slanted ray must travel further to reach the near plane, hence the division
  // by the unit vector's z below; at z = 0.5 it starts 2 * nearClip away.
  const Vec3 local{(viewport.x * 2 - 1) * tanHalf * Aspect(), (viewport.y * 2 - 1) * tanHalf, 1.0f};
  const Vec3 direction = glm::normalize(transform().TransformDirection(local));
  // The ray starts on the near plane, where the view begins.
  return {transform().Position() + direction * (nearClip / glm::normalize(local).z), direction};
}

Ray Camera::RayThroughScreen(const Vec2& screen) const {
  const Vec3 v = ScreenToView({screen, 0});
  return RayThroughView({v.x, v.y});
}

Vec3 Camera::WorldToView(const Vec3& world) const {
  const Vec3 local = transform().InverseTransformDirection(world - transform().Position());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // In the camera's own plane the projection would divide by zero, so such a point reports the
  // centre of the view, and its z tells the caller that it is not in front.
  if (std::abs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
  return {(local.x / (local.z * tanHalf * Aspect()) + 1) * 0.5f,
          (local.y / (local.z * tanHalf) + 1) * 0.5f, local.z};
}

}  // namespace gloam
