#pragma once
// A rigid body. The solid colliders on its object become one body that gravity, forces and
// contacts move; every frame the object's transform shows the body's pose at the frame's time
// (between its last two simulation steps), and setting the transform directly teleports the body. Its center of mass is the object's origin. A kinematic
// body is moved only through its transform and pushes simulated bodies aside. Colliders on the
// object's children are not part of the body; they follow their own transforms.
//
// A force acts over exactly one simulation step, the next one (its impulse is force times the
// fixed step), whatever the frame rate; forces added before that step add up. Impulses change
// the velocity at once. A body outside the physics world (inactive object, disabled component)
// ignores both.

#include "engine/core.h"

#include <memory>

namespace gloam {

struct BodyState;

enum class ForceMode { Force, Impulse };

class RigidBody : public Component {
  GLOAM_CLASS(RigidBody)
 public:
  RigidBody();
  ~RigidBody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool Gravity() const { return gravity_; }
  void SetGravity(bool gravity);
  bool Kinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  // Metres per second in world space.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  // Radians per second about each world axis.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 angularVelocity);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // A force applied at a world point, which also turns the body.
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition,
                          ForceMode mode = ForceMode::Force);

  // True while the body is simulated or kinematic in the physics world.
  bool InWorld() const { return state_ != nullptr; }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnRemove() override;

  // The physics module's own record of this body in the Bullet world; null outside it.
  BodyState* State() const { return state_.get(); }

 private:
  friend class BulletScene;
  void SettingsChanged();

  float mass_ = 1;
  bool gravity_ = true;
  bool kinematic_ = false;
  // The motion kept while the body is outside the physics world.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  std::unique_ptr<BodyState> state_;
};

}  // namespace gloam
