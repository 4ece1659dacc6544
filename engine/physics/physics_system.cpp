/*
 * Connects the frame's phases and the callers' queries to the Bullet scene. Both phases sync
 * transforms first; then the trigger phase updates the tracker, and the simulate phase turns frame
 * time into fixed steps, with lead_ carrying the surplus from frame to frame. Casts check their
 * input, cap the distance by the scene's reach and hand over to the query functions.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/queries.h"
#include "engine/physics/trigger_tracker.h"

#include <cmath>

namespace gloam {

namespace {

// After navigation agents, which share the Simulate step and move objects the bodies meet.
const SystemRegistrar<PhysicsSystem> registrar(100);

// Counting steps from summed float frame times: a hair behind the frame counts as caught up.
constexpr float kStepTolerance = 1e-3f;

// The unit direction of a cast, or none for a cast that cannot go anywhere.
std::optional<Vec3> CastDirection(const Vec3& origin, const Vec3& direction, float maxDistance) {
  // The negated comparisons also turn away NaN. An infinite maxDistance passes, since the callers
  // cap it with ReachFrom.
  const float length = glm::length(direction);
  if (!IsFinite(origin) || !std::isfinite(length) || !(length > 0) || !(maxDistance > 0))
    return std::nullopt;
  return direction / length;
}

}  // namespace

// layers_ is declared before bullet_, so the matrix is built before the scene receives it and is
// destroyed after the scene.
PhysicsSystem::PhysicsSystem(World& world)
    : System(world),
      bullet_(std::make_unique<BulletScene>(world, layers_)),
      triggers_(std::make_unique<TriggerTracker>()) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Step(FramePhase phase) {
  if (phase == FramePhase::Triggers) {
    bullet_->SyncTransforms();
    triggers_->Update(bullet_->World());
  } else if (phase == FramePhase::Simulate) {
    bullet_->SyncTransforms();
    Simulate();
  }
}

void PhysicsSystem::Simulate() {
  const float dt = world().clock().frameTime;
  // A paused frame leaves lead_ and the written poses as they are.
  if (!(dt > 0)) return;
  // Step until the simulation has caught up with the frame's time or gone past it.
  lead_ -= dt;
  // From a lead of 0, a frame of 1/144 s needs 0.42 of a step, so one step runs and lead_ becomes
  // about 0.0097 s. The next frame lowers it to 0.0028 s, still ahead, so no step runs. Without
  // the tolerance, a rounding error just above a whole number would cost an extra step.
  int steps = std::max(static_cast<int>(std::ceil(-lead_ / kFixedStep - kStepTolerance)), 0);
  // A stall of 0.5 s asks for 30 steps and gets 8. Clearing lead_ forgives the other 22, which the
  // next frame would otherwise still owe.
  if (steps > kMaxStepsPerFrame) {
    steps = kMaxStepsPerFrame;
    lead_ = 0;
  } else {
    // The tolerance can leave the steps a hair short of the frame; clamping at 0 keeps the blend
    // below from going past 1.
    lead_ = std::max(lead_ + static_cast<float>(steps) * kFixedStep, 0.0f);
  }
  bullet_->Simulate(kFixedStep, steps);
  // The argument is the blend towards the newest pose: 1 when lead_ is 0, about 0.42 and then 0.83
  // in the two 1/144 s frames above. It runs even after zero steps, which keeps bodies moving in
  // frames without one.
  bullet_->WriteBack(1 - lead_ / kFixedStep);
}

// ---------------------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 bool hitTriggers) const {
  const auto unit = CastDirection(origin, direction, maxDistance);
  if (!unit) return std::nullopt;
  return ClosestRayHit(bullet_->World(), origin, *unit,
                       std::min(maxDistance, bullet_->ReachFrom(origin)),
                       {.layerMask = layerMask, .hitTriggers = hitTriggers});
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                  float maxDistance, std::uint32_t layerMask,
                                                  bool hitTriggers) const {
  const auto unit = CastDirection(origin, direction, maxDistance);
  if (!unit) return {};
  return AllRayHits(bullet_->World(), origin, *unit,
                    std::min(maxDistance, bullet_->ReachFrom(origin)),
                    {.layerMask = layerMask, .hitTriggers = hitTriggers});
}

std::optional<RaycastHit> PhysicsSystem::SphereCast(const Vec3& origin, float radius,
                                                    const Vec3& direction, float maxDistance,
                                                    std::uint32_t layerMask,
                                                    bool hitTriggers) const {
  const auto unit = CastDirection(origin, direction, maxDistance);
  if (!unit || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
  const btSphereShape sphere(radius);
  // The cap is a radius longer than a ray's, because the sphere extends that far around its
  // centre.
  return ClosestSweepHit(bullet_->World(), sphere, origin, *unit,
                         std::min(maxDistance, bullet_->ReachFrom(origin) + radius),
                         {.layerMask = layerMask, .hitTriggers = hitTriggers});
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vec3& center, float radius,
                                                    std::uint32_t layerMask,
                                                    bool hitTriggers) const {
  if (!IsFinite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
  btSphereShape sphere(radius);
  // The probe lives only for this call and is not added to the world here. It has no user pointer,
  // so TagOf must not be used on it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  return Overlapping(bullet_->World(), probe, {.layerMask = layerMask, .hitTriggers = hitTriggers});
}

// ---------------------------------------------------------------------------- the world

void PhysicsSystem::SetLayersCollide(int a, int b, bool collide) {
  // For a layer out of range Collide returns false, and SetCollide then throws before anything is
  // refiltered. Setting the value a pair already has skips the refilter.
  const bool before = layers_.Collide(a, b);
  layers_.SetCollide(a, b, collide);
  if (before != collide) bullet_->Refilter();
}

Vec3 PhysicsSystem::Gravity() const { return FromBullet(bullet_->World().getGravity()); }

void PhysicsSystem::SetGravity(const Vec3& gravity) {
  bullet_->World().setGravity(ToBullet(gravity));
  // Bodies took the world's gravity when they joined; give it to those that use it.
  btAlignedObjectArray<btRigidBody*>& bodies = bullet_->World().getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i)
    if (!(bodies[i]->getFlags() & BT_DISABLE_WORLD_GRAVITY) && !bodies[i]->isKinematicObject()) {
      bodies[i]->setGravity(ToBullet(gravity));
      // A sleeping body is not simulated, so one at rest would ignore the new gravity until
      // something else woke it.
      bodies[i]->activate(true);
    }
}

void PhysicsSystem::SyncTransforms() { bullet_->SyncTransforms(); }

// ---------------------------------------------------------------------------- components

void PhysicsSystem::Join(Collider& collider) { bullet_->Join(collider); }

// The tracker drops the collider before the scene takes it out, so its overlaps end without a
// report.
void PhysicsSystem::Leave(Collider& collider) {
  triggers_->Forget(collider);
  bullet_->Leave(collider);
}

void PhysicsSystem::Rebuild(Collider& collider) { bullet_->Rebuild(collider); }

void PhysicsSystem::Join(RigidBody& body) { bullet_->Join(body); }

void PhysicsSystem::Leave(RigidBody& body) { bullet_->Leave(body); }

void PhysicsSystem::Rebuild(RigidBody& body) { bullet_->Rebuild(body); }

}  // namespace gloam
