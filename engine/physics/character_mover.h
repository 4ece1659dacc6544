#pragma once
// The character mover: an upright capsule that walks where Move tells it. It slides along walls
// and floors, climbs steps up to stepHeight high and slopes up to maxSlope steep, and slides
// off steeper ones. It does not fall by itself: the caller adds gravity to the displacement and
// reads IsGrounded to know when it stands. Triggers, rays and rigid bodies meet the capsule as a
// collider; simulated bodies stop it like walls, and it does not push them, since it stops a
// skin short of everything. Setting the object's position directly teleports it; Move always
// starts from where the transform is, and first gets out of anything it was put into.
//
// The capsule is `height` from end to end around the collider's center; the radius follows the
// larger of the X and Z scales, the height the Y scale. A mover outside the physics world
// (inactive object, disabled component) does not move.

#include "engine/physics/collider.h"

#include <cstdint>

namespace gloam {

class CharacterMover : public Collider {
  GLOAM_CLASS(CharacterMover)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

  float maxSlope = 45;       // degrees from level; steeper ground cannot be walked on
  float stepHeight = 0.3f;   // metres
  float contactGap = 0.02f;  // metres kept between the capsule and what it touches

  void Move(const Vec3& displacement);
  // True when the last Move ended touching walkable ground below.
  bool IsGrounded() const { return grounded_; }
  // The actual displacement of this frame's Moves together over the frame's scaled delta time;
  // zero when time stood still.
  Vec3 Velocity() const { return velocity_; }

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool convex) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  bool grounded_ = false;
  Vec3 velocity_{0, 0, 0};
  Vec3 frameDisplacement_{0, 0, 0};
  std::uint64_t velocityFrame_ = 0;
};

}  // namespace gloam
