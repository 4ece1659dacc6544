/*
 * Describes the radius property and builds the Bullet sphere, asking for a new shape when the
 * radius changes.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace gloam {

GLOAM_DESCRIBE(SphereCollider, Collider) {
  r.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale, bool) const {
  // Radius -0.5 at scale (1, -3, 2) gives 1.5; a zero radius gives kMinExtent.
  return std::make_unique<btSphereShape>(
      std::max(std::abs(radius_) * LargestScale(scale), kMinExtent));
}

}  // namespace gloam
