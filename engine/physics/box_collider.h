#pragma once
// A box of `size` (edge lengths along the object's axes) around the collider's center.

#include "engine/physics/collider.h"

namespace gloam {

class BoxCollider : public Collider {
  GLOAM_CLASS(BoxCollider)
 public:
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool convex) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace gloam
