#pragma once
// The physics world of a run, reached with world.Get<PhysicsSystem>(). It answers ray casts,
// sphere casts and overlap tests, keeps the collision matrix, and takes part in two steps of
// every frame:
//   Triggers  catches up with the transforms moved since the last step, then reports trigger
//             enter and exit (see Collider for the rules);
//   Simulate  catches up again, then steps the simulated bodies in fixed steps of 1/60 s, as many
//             as it takes for the simulation to reach the frame's scaled time (it may run up to
//             one step ahead), and writes to their transforms the poses at the frame's own time,
//             between the pose before the last step and the present one. A frame of 1/60 s runs
//             one step and shows its result; a frame of 1/144 s runs a step in some frames only,
//             yet bodies glide. At a time scale of 0 nothing moves.
//
// Casts take a layer mask; "Ignore Raycast" objects are hit only by a mask that has their layer,
// which the default mask does not. Casts hit triggers unless told not to. They see the world as of
// the last step; call SyncTransforms first to see a transform moved since.

#include "engine/core/system.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/raycast_hit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gloam {

class BulletScene;
class Collider;
class RigidBody;
class TriggerTracker;

class PhysicsSystem final : public System {
 public:
  // The length of one simulation step, in seconds of scaled time.
  static constexpr float kFixedStep = 1.0f / 60;
  // A frame runs at most this many steps; time beyond them is dropped, so a long stall does not
  // snowball into ever longer frames.
  static constexpr int kMaxStepsPerFrame = 8;

  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  void Step(FramePhase phase) override;

  // ---- queries; `direction` need not be of unit length
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = kUnlimitedDistance,
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    bool hitTriggers = true) const;
  // Every collider on the ray, once each, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = kUnlimitedDistance,
                                     std::uint32_t layerMask = kDefaultRaycastLayers,
                                     bool hitTriggers = true) const;
  // The first collider that a sphere moving from `origin` runs into; colliders it overlaps at
  // the start are not hit.
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance = kUnlimitedDistance,
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       bool hitTriggers = true) const;
  // The colliders that touch or overlap the sphere, in the order they joined the world.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                       std::uint32_t layerMask = layers::kAll,
                                       bool hitTriggers = true) const;

  // ---- the world
  const CollisionMatrix& Layers() const { return layers_; }
  // Throws std::out_of_range for a layer outside 0..31.
  void SetLayersCollide(int a, int b, bool collide);
  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);
  // Brings the physics world up to date with the transforms moved since the last step.
  void SyncTransforms();

  // ---- for the module's components
  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Rebuild(Collider& collider);
  void Join(RigidBody& body);
  void Leave(RigidBody& body);
  void Rebuild(RigidBody& body);
  BulletScene& Bullet() const { return *bullet_; }

 private:
  void Simulate();

  CollisionMatrix layers_;
  std::unique_ptr<BulletScene> bullet_;
  std::unique_ptr<TriggerTracker> triggers_;
  float lead_ = 0;  // scaled seconds by which the simulation is ahead of the frames
};

}  // namespace gloam
