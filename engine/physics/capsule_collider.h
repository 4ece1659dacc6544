#pragma once
// A capsule standing along the object's Y axis around the collider's center: `height` from end to
// end, rounded caps included.

#include "engine/physics/collider.h"

namespace gloam {

class CapsuleCollider : public Collider {
  GLOAM_CLASS(CapsuleCollider)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool convex) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
};

}  // namespace gloam
