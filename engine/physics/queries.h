#pragma once
// Ray casts, sweeps and overlap tests on the Bullet world, filtered by layer mask and trigger
// flag, answering with engine colliders (module-internal).

#include "engine/physics/raycast_hit.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace gloam {

struct QueryFilter {
  std::uint32_t layerMask = layers::kAll;
  bool hitTriggers = true;
  const btCollisionObject* ignore = nullptr;
  // For sweeps that slide: skip surfaces the shape moves away from or along, which it may
  // already touch.
  bool skipReceding = false;

  bool Accepts(const btCollisionObject& object) const;
};

// Casts run from `from` along the unit vector `direction` for `distance`.
std::optional<RaycastHit> ClosestRayHit(const btCollisionWorld& world, const Vec3& from,
                                        const Vec3& direction, float distance,
                                        const QueryFilter& filter);
// The nearest hit on each collider, nearest first.
std::vector<RaycastHit> AllRayHits(const btCollisionWorld& world, const Vec3& from,
                                   const Vec3& direction, float distance,
                                   const QueryFilter& filter);
// `shape` moves without turning; the hit distance is how far its center went.
std::optional<RaycastHit> ClosestSweepHit(const btCollisionWorld& world, const btConvexShape& shape,
                                          const Vec3& from, const Vec3& direction, float distance,
                                          const QueryFilter& filter);
// The objects in a box that passed a filter, gathered from the broadphase.
struct NearbyObjects {
  btVector3 min{0, 0, 0}, max{0, 0, 0};
  std::uint32_t layerMask = 0;
  bool hitTriggers = false;
  std::vector<const btCollisionObject*> objects;

  bool Covers(const btVector3& boxMin, const btVector3& boxMax) const;
};
// `moving` picks those that move (character movers, rigid bodies and what they carry), or else
// the still ones.
NearbyObjects GatherNearby(const btCollisionWorld& world, const btVector3& min,
                           const btVector3& max, const QueryFilter& filter, bool moving);

// Sweeps and contact tests against the still objects near a shape and, when some could matter,
// the moving ones, for the character mover, which makes several in a small region each move. One
// that keeps within the box that both lists cover looks at the lists alone, others at the whole
// world.
class SweepRegion {
 public:
  SweepRegion(const btCollisionWorld& world, const QueryFilter& filter, const NearbyObjects& still,
              std::optional<NearbyObjects> moving);
  // As ClosestSweepHit with the region's filter.
  std::optional<RaycastHit> ClosestSweepHit(const btConvexShape& shape, const Vec3& from,
                                            const Vec3& direction, float distance) const;
  // As Bullet's contactTest of `object`, at its present pose.
  void ContactTest(btCollisionObject& object,
                   btCollisionWorld::ContactResultCallback& callback) const;

 private:
  bool Covers(const btVector3& min, const btVector3& max) const;
  template <class Visit>
  void ForEachTouching(const btVector3& min, const btVector3& max, Visit visit) const;

  const btCollisionWorld& world_;
  QueryFilter filter_;
  const NearbyObjects& still_;
  std::optional<NearbyObjects> moving_;
};

// The colliders that `probe` (an object outside the world) touches or overlaps.
std::vector<Collider*> Overlapping(btCollisionWorld& world, btCollisionObject& probe,
                                   const QueryFilter& filter);

}  // namespace gloam
