#pragma once
// The base of every collider: a shape on its scene object that rays, sweeps, rigid bodies and the
// character mover run into, or, with volume, a volume that reports what enters and leaves it.
//
// A collider takes part in the physics world while it is enabled on an active object. Its size
// follows the object's world scale, and it follows the object's transform wherever that moves
// (the physics world catches up at the next trigger or simulation step, or on SyncTransforms).
// Solid colliders on an object with a RigidBody move with that body; the others are static.
//
// A trigger reports a solid collider that starts or stops touching it, once per frame before the
// every-frame hooks, to every component of both objects (OnEnter / OnLeave with the
// collider on the far side). It does so only when one of the two moves: a rigid body, a collider
// on an object below one, or the character mover; two static colliders never report, nor do two
// triggers, two colliders of one object tree, or layers that do not collide. A collider that
// leaves the physics world (disabled, deactivated, removed) takes its overlaps with it unreported.

#include "engine/core.h"

#include <memory>

class btCollisionShape;

namespace gloam {

struct ColliderState;
class RigidBody;

class Collider : public Component {
  GLOAM_CLASS(Collider)
 public:
  Collider();
  ~Collider() override;

  // The shape's offset from the object's origin, in the object's local axes and scale.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  bool IsVolume() const { return volume_; }
  void SetVolume(bool volume);

  // True while the collider is part of the physics world with a shape.
  bool InWorld() const;
  // The rigid body this collider moves with, or null.
  RigidBody* AttachedBody() const;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnRemove() override;

  // The shape for the given world scale, with the center left out. `convex` asks for a shape a
  // simulated body can carry. Null, after a line in the log, when the fields describe no shape.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool convex) const = 0;

  // The physics module's own record of this collider in the Bullet world; null outside it.
  ColliderState* State() const { return state_.get(); }

 protected:
  // Subclasses call this when a field that shapes the collider changes, to rebuild it in place.
  void ShapeChanged();

 private:
  friend class BulletScene;
  Vec3 center_{0, 0, 0};
  bool volume_ = false;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace gloam
