/*
 * Exposes the size of a box collider, each edge above 0, and builds its Bullet shape.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/shapes.h"

namespace gloam {

GLOAM_DESCRIBE(BoxCollider, Collider) {
  r.Property("size", &BoxCollider::Size, &BoxCollider::SetSize).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale, bool) const {
  // Bullet takes half edges; abs lets a mirroring scale give the same box, and kMinExtent bounds
  // each half from below.
  const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  FitMargin(*box, glm::min(half.x, glm::min(half.y, half.z)));
  return box;
}

}  // namespace gloam
