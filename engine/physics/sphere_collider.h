#pragma once
// A sphere around the collider's center; its radius follows the largest axis of the scale.

#include "engine/physics/collider.h"

namespace gloam {

class SphereCollider : public Collider {
  GLOAM_CLASS(SphereCollider)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool convex) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace gloam
