/*
 * Passes a collider's life-cycle events and field changes on to the physics system, which does the
 * joining, leaving and rebuilding. Setters store the new value before asking for a rebuild, and
 * ShapeChanged does nothing without a state record, so fields can be set before joining.
 */
#include "engine/physics/collider.h"

#include "engine/physics/collider_state.h"
#include "engine/physics/physics_system.h"

#include <btBulletDynamicsCommon.h>

namespace gloam {

GLOAM_DESCRIBE(Collider, Component) {
  r.Property("center", &Collider::Center, &Collider::SetCenter);
  r.Property("volume", &Collider::IsVolume, &Collider::SetVolume);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetVolume(bool volume) {
  if (volume_ == volume) return;
  volume_ = volume;
  ShapeChanged();
}

// A record may hold a null shape, so its existence alone is not enough.
bool Collider::InWorld() const { return state_ && state_->shape; }

RigidBody* Collider::AttachedBody() const { return state_ ? state_->body : nullptr; }

void Collider::OnActivate() { world().Get<PhysicsSystem>().Join(*this); }

void Collider::OnDeactivate() { world().Get<PhysicsSystem>().Leave(*this); }

void Collider::OnRemove() { world().Get<PhysicsSystem>().Leave(*this); }

void Collider::ShapeChanged() {
  if (state_) world().Get<PhysicsSystem>().Rebuild(*this);
}

}  // namespace gloam
