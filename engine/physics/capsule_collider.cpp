/*
 * Describes the capsule's two dimensions as properties whose setters report each change, and
 * builds the Bullet shape from them.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/shapes.h"

namespace gloam {

GLOAM_DESCRIBE(CapsuleCollider, Collider) {
  // Open range: a radius of 0 is outside it, while a height of 0 is allowed.
  r.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
  r.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight).Range(0, FieldRange::kNoMax);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

// The convex flag is ignored, since a capsule is convex anyway.
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale, bool) const {
  return MakeCapsule(radius_, height_, scale);
}

}  // namespace gloam
