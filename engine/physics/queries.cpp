/*
 * Runs Bullet's ray, sweep and contact tests and translates what they report into engine colliders
 * and hits. Each public function sets up a callback, hands it to the Bullet world and reads the
 * results from it afterwards. During the test Bullet asks needsCollision about each candidate,
 * which defers to QueryFilter::Accepts, and reports contacts through addSingleResult, where those
 * that lead to no collider are dropped. The callbacks hold the filter by reference, so it must
 * outlive the call. Bullet measures hits as fractions of the path, so casts need a finite distance
 * and a unit direction to turn them into lengths.
 */
#include "engine/physics/queries.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/proxy_tag.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>

namespace gloam {

bool QueryFilter::Accepts(const btCollisionObject& object) const {
  // The ignored object is dismissed before its tag is read. Any other object must carry a ProxyTag
  // with its object set, since both are dereferenced below.
  if (&object == ignore) return false;
  const ProxyTag& tag = TagOf(object);
  if (tag.trigger && !hitTriggers) return false;
  // An object lies on one layer, so one shared bit is enough; a mask of 0 accepts nothing.
  return (layerMask & LayerBit(tag.object->Layer())) != 0;
}

namespace {

// Sliding along a surface gives normals at right angles to the motion, give or take this much.
constexpr float kRecedingTolerance = 1e-3f;

// Bullet names a compound child, for casts, as triangle index of part -1.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  // Child 2 of a compound arrives as part -1, triangle 2, and gives 2. A real mesh triangle has a
  // part of 0 or more and gives -1, as does a hit without shape info; ColliderOf reads the index
  // only for compounds.
  return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

Vec3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
  // A local normal is turned by the object's rotation alone; as a direction it must not pick up
  // the position.
  const btVector3 world = inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
  return glm::normalize(FromBullet(world));
}

class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const QueryFilter& filter, bool nearestOnly)
      : filter_(filter), nearestOnly_(nearestOnly) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
    Collider* collider =
        ColliderOf(*result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
    // Returning the fraction unchanged keeps a hit without a collider from shortening the ray and
    // hiding what lies behind it.
    if (!collider) return m_closestHitFraction;
    hits.push_back({result.m_hitFraction,
                    WorldNormal(*result.m_collisionObject, result.m_hitNormalLocal, inWorldSpace),
                    collider});
    // When all hits are wanted the limit stays where it was, so Bullet goes on reporting surfaces
    // beyond this one. Otherwise the limit drops to this hit and lets Bullet skip farther
    // candidates.
    if (!nearestOnly_) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  struct Hit {
    // Share of the ray's length, from 0 at the start to 1 at the end.
    float fraction;
    Vec3 normal;
    Collider* collider;
  };
  std::vector<Hit> hits;

 private:
  const QueryFilter& filter_;
  bool nearestOnly_;
};

std::vector<RayCallback::Hit> CastRay(const btCollisionWorld& world, const Vec3& from,
                                      const Vec3& direction, float distance,
                                      const QueryFilter& filter, bool nearestOnly) {
  RayCallback callback(filter, nearestOnly);
  world.rayTest(ToBullet(from), ToBullet(from + direction * distance), callback);
  // The explicit move is needed: a member of a local object is not moved implicitly on return, so
  // the vector would be copied.
  return std::move(callback.hits);
}

RaycastHit ToHit(const RayCallback::Hit& hit, const Vec3& from, const Vec3& direction,
                 float distance) {
  // A fraction of 0.25 on a ray of 20 units is 5 units travelled, and the point lies that far
  // along the unit direction.
  const float travelled = hit.fraction * distance;
  return {from + direction * travelled, hit.normal, travelled, hit.collider};
}

// Keeps a single hit instead of a list: each accepted result replaces the last and lowers
// m_closestHitFraction, the limit Bullet holds later candidates against.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const QueryFilter& filter, const Vec3& direction)
      : filter_(filter), direction_(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool inWorldSpace) override {
    const btCollisionObject& object = *result.m_hitCollisionObject;
    const Vec3 normal = WorldNormal(object, result.m_hitNormalLocal, inWorldSpace);
    // Moving along +X, a wall with normal (-1, 0, 0) gives -1 and counts; a floor with normal (0,
    // 1, 0) gives 0 and is skipped, as is a surface facing the way of travel. This must come
    // before the limit is lowered, or a skipped surface would hide the obstacles behind it.
    if (filter_.skipReceding && glm::dot(normal, direction_) > -kRecedingTolerance)
      return m_closestHitFraction;
    Collider* collider = ColliderOf(object, ChildIndexOf(result.m_localShapeInfo));
    if (!collider) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    // For sweeps Bullet gives the hit point in world space already.
    hit = {FromBullet(result.m_hitPointLocal), normal, result.m_hitFraction, collider};
    return result.m_hitFraction;
  }

  std::optional<RaycastHit> hit;  // its distance is the fraction until the caller scales it

 private:
  const QueryFilter& filter_;
  Vec3 direction_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const QueryFilter& filter, const btCollisionObject& probe)
      : filter_(filter), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points of pairs that are merely close, with a positive distance for the
    // gap. Zero is touching and below zero is overlap; both count.
    if (point.getDistance() > 0) return 0;
    // The probe can turn up on either side of the pair. The same collider may be pushed once per
    // contact point; Overlapping removes the repeats.
    const btCollisionObjectWrapper* other = a->getCollisionObject() == &probe_ ? b : a;
    if (Collider* collider = ColliderOf(*other)) found.push_back(collider);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const QueryFilter& filter_;
  const btCollisionObject& probe_;
};

}  // namespace

std::optional<RaycastHit> ClosestRayHit(const btCollisionWorld& world, const Vec3& from,
                                        const Vec3& direction, float distance,
                                        const QueryFilter& filter) {
  const auto hits = CastRay(world, from, direction, distance, filter, true);
  if (hits.empty()) return std::nullopt;
  // The list can hold several hits even in nearest-only mode, for example 0.6 followed by 0.3,
  // because each one is stored as it arrives.
  const auto nearest = std::min_element(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.fraction < b.fraction;
  });
  return ToHit(*nearest, from, direction, distance);
}

std::vector<RaycastHit> AllRayHits(const btCollisionWorld& world, const Vec3& from,
                                   const Vec3& direction, float distance,
                                   const QueryFilter& filter) {
  // A mesh reports every triangle the ray crosses; keep one hit per collider, the nearest.
  std::unordered_map<Collider*, RayCallback::Hit> nearest;
  for (const auto& hit : CastRay(world, from, direction, distance, filter, false)) {
    // Emplace leaves an existing entry alone, so a nearer hit has to be written over it. A ray
    // entering a mesh at 0.2 and leaving at 0.4 keeps 0.2, in whichever order they come.
    auto [it, added] = nearest.emplace(hit.collider, hit);
    if (!added && hit.fraction < it->second.fraction) it->second = hit;
  }
  std::vector<RaycastHit> out;
  out.reserve(nearest.size());
  for (const auto& [collider, hit] : nearest) out.push_back(ToHit(hit, from, direction, distance));
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    // The map yields its entries in no fixed order, so equal distances are settled by the
    // colliders' order to make the result repeatable. State() is dereferenced, so each collider
    // found must still have its state.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->State()->order < b.collider->State()->order;
  });
  return out;
}

std::optional<RaycastHit> ClosestSweepHit(const btCollisionWorld& world, const btConvexShape& shape,
                                          const Vec3& from, const Vec3& direction, float distance,
                                          const QueryFilter& filter) {
  SweepCallback callback(filter, direction);
  // The identity rotation; using it at both ends makes the sweep a pure translation.
  const btQuaternion upright(0, 0, 0, 1);
  world.convexSweepTest(&shape, btTransform(upright, ToBullet(from)),
                        btTransform(upright, ToBullet(from + direction * distance)), callback);
  // The callback stored a fraction: 0.5 of a sweep of 8 units becomes a distance of 4.
  if (callback.hit) callback.hit->distance *= distance;
  return callback.hit;
}

std::vector<Collider*> Overlapping(btCollisionWorld& world, btCollisionObject& probe,
                                   const QueryFilter& filter) {
  OverlapCallback callback(filter, probe);
  world.contactTest(&probe, callback);
  std::vector<Collider*>& found = callback.found;
  // Sorting also brings repeats of a collider next to each other, which std::unique needs. That
  // relies on no two colliders sharing an order value.
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
    return a->State()->order < b->State()->order;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return std::move(found);
}

}  // namespace gloam
