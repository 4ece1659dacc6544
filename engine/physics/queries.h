#pragma once
// Ray casts, sweeps and overlap tests on the Bullet world, filtered by layer mask and trigger
// flag, answering with engine colliders (module-internal).

#include "engine/physics/raycast_hit.h"

#include <cstdint>
#include <optional>
#include <vector>

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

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
// The colliders that `probe` (an object outside the world) touches or overlaps.
std::vector<Collider*> Overlapping(btCollisionWorld& world, btCollisionObject& probe,
                                   const QueryFilter& filter);

}  // namespace gloam
