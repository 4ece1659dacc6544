/*
 * Keeps a body's settings and motion in fields and, while it has a state in the physics world,
 * passes changes on to the Bullet body. Activation joins the physics system, and deactivation or
 * removal leaves it. Impulses act at once, while forces gather in the state.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/body_state.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"

namespace gloam {

GLOAM_DESCRIBE(RigidBody, Component) {
  r.Property("mass", &RigidBody::Mass, &RigidBody::SetMass);
  r.Property("gravity", &RigidBody::Gravity, &RigidBody::SetGravity);
  r.Property("kinematic", &RigidBody::Kinematic, &RigidBody::SetKinematic);
  r.Property("velocity", &RigidBody::Velocity, &RigidBody::SetVelocity);
  r.Property("angularVelocity", &RigidBody::AngularVelocity, &RigidBody::SetAngularVelocity);
}

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  SettingsChanged();
}

void RigidBody::SetGravity(bool gravity) {
  gravity_ = gravity;
  SettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  SettingsChanged();
}

// Outside the world the new value just waits in its field.
void RigidBody::SettingsChanged() {
  if (state_) world().Get<PhysicsSystem>().Rebuild(*this);
}

// Contacts and gravity change the Bullet body's velocity, so the field may be stale while a state
// exists.
Vec3 RigidBody::Velocity() const {
  return state_ ? FromBullet(state_->body->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(Vec3 velocity) {
  velocity_ = velocity;
  if (!state_) return;
  state_->body->setLinearVelocity(ToBullet(velocity));
  // Bullet does not move a sleeping body, so it is woken to make the new velocity count.
  state_->body->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
  return state_ ? FromBullet(state_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vec3 angularVelocity) {
  angularVelocity_ = angularVelocity;
  if (!state_) return;
  state_->body->setAngularVelocity(ToBullet(angularVelocity));
  state_->body->activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  if (!state_ || kinematic_) return;
  if (mode == ForceMode::Impulse) {
    state_->body->applyCentralImpulse(ToBullet(force));
    state_->body->activate(true);
  } else {
    state_->pendingForce += force;
  }
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  if (!state_ || kinematic_) return;
  // The arm runs from the center of mass, in world axes. A force (0, 0, 10) at arm (1, 0, 0) adds
  // the torque (0, -10, 0).
  const Vec3 arm = worldPosition - FromBullet(state_->body->getCenterOfMassPosition());
  if (mode == ForceMode::Impulse) {
    state_->body->applyImpulse(ToBullet(force), ToBullet(arm));
    state_->body->activate(true);
  } else {
    state_->pendingForce += force;
    state_->pendingTorque += glm::cross(arm, force);
  }
}

void RigidBody::OnActivate() { world().Get<PhysicsSystem>().Join(*this); }

void RigidBody::OnDeactivate() { world().Get<PhysicsSystem>().Leave(*this); }

void RigidBody::OnRemove() { world().Get<PhysicsSystem>().Leave(*this); }

}  // namespace gloam
