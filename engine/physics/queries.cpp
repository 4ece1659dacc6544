/*
 * Answers ray casts, shape sweeps and overlap tests by handing Bullet callbacks that filter
 * objects through their ProxyTag and turn raw results into engine colliders. A hit is kept as a
 * fraction of the path from 0 to 1 and becomes a distance only at the end. A sweep, whether it
 * finds its objects in the broadphase or in gathered lists, passes each through SweepObject, which
 * shares one SweepCallback holding the nearest hit so far. SweepRegion saves broadphase walks by
 * using those lists while the swept box stays inside them, and falls back to the whole world
 * otherwise.
 */
#include "engine/physics/queries.h"

#include "engine/physics/box_sweep.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/proxy_tag.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>

namespace gloam {

// The tag's object is followed without a null check, so whatever reaches this filter must carry a
// tag with its object set. A null `ignore` matches nothing.
bool QueryFilter::Accepts(const btCollisionObject& object) const {
  if (&object == ignore) return false;
  const ProxyTag& tag = TagOf(object);
  if (tag.trigger && !hitTriggers) return false;
  return (layerMask & LayerBit(tag.object->Layer())) != 0;
}

namespace {

// Sliding along a surface gives normals at right angles to the motion, give or take this much.
constexpr float kRecedingTolerance = 1e-3f;

// Bullet names a compound child, for casts, as triangle index of part -1.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  // The info is null when the hit shape has no parts, and a mesh hit has a real part number; both
  // give -1, meaning no child.
  return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Only the rotation is applied, since a normal has no position. It must not be zero, as it is
// normalized.
Vec3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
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

  // Bullet calls this for each hit, and m_closestHitFraction is the limit beyond which it may drop
  // later ones. A hit without a collider leaves that limit alone, so it cannot hide something
  // behind it.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
    Collider* collider =
        ColliderOf(*result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
    if (!collider) return m_closestHitFraction;
    hits.push_back({result.m_hitFraction,
                    WorldNormal(*result.m_collisionObject, result.m_hitNormalLocal, inWorldSpace),
                    collider});
    // Leaving the limit at its starting value of 1 keeps the full length of the ray open. Lowering
    // it to 0.3 here, for example, would lose a collider at 0.7.
    if (!nearestOnly_) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  struct Hit {
    float fraction;
    Vec3 normal;
    Collider* collider;
  };
  std::vector<Hit> hits;

 private:
  const QueryFilter& filter_;
  bool nearestOnly_;
};

// The end point is worked out from `distance`, which must be finite by now: infinity times a zero
// component of the direction would give NaN.
std::vector<RayCallback::Hit> CastRay(const btCollisionWorld& world, const Vec3& from,
                                      const Vec3& direction, float distance,
                                      const QueryFilter& filter, bool nearestOnly) {
  RayCallback callback(filter, nearestOnly);
  world.rayTest(ToBullet(from), ToBullet(from + direction * distance), callback);
  // A member of a local object is not moved on return by itself; without std::move the vector
  // would be copied.
  return std::move(callback.hits);
}

// A fraction of 0.25 over a distance of 20 gives 5 travelled, and the point lies 5 along the unit
// direction from the start.
RaycastHit ToHit(const RayCallback::Hit& hit, const Vec3& from, const Vec3& direction,
                 float distance) {
  const float travelled = hit.fraction * distance;
  return {from + direction * travelled, hit.normal, travelled, hit.collider};
}

// Keeps one hit, the latest reported, and does not compare fractions itself. Whoever reports to it
// must first check that the new fraction is below m_closestHitFraction.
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
    // For a motion along +X, a floor normal (0, 1, 0) gives 0 and is skipped, while a facing wall
    // (-1, 0, 0) gives -1 and counts. This must come before the limit is lowered, or a floor
    // touched at fraction 0 would hide the wall ahead.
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

// The upright capsule or sphere that `shape` is, as a radius and a half height; false for others.
bool UprightRound(const btConvexShape& shape, btScalar& radius, btScalar& halfHeight) {
  // A sphere is treated as a capsule whose straight part has no length.
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    radius = static_cast<const btSphereShape&>(shape).getRadius();
    halfHeight = 0;
    return true;
  }
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  radius = capsule.getRadius();
  // Bullet's half height covers only the straight part, without the caps.
  halfHeight = capsule.getHalfHeight();
  // Axis 1 is Y. The outputs are already written for a capsule lying along X or Z, so they mean
  // something only when the result is true.
  return capsule.getUpAxis() == 1;
}

// One object's part of a sweep of `shape`, which does not turn: boxes met on a face are worked
// out exactly here, everything else by Bullet.
void SweepObject(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                 const btCollisionObject& object, SweepCallback& callback) {
  btScalar radius = 0, halfHeight = 0;
  const btCollisionShape& target = *object.getCollisionShape();
  // Only an object whose own shape is a box takes the exact path; a box inside a compound goes to
  // Bullet with the rest.
  if (target.getShapeType() == BOX_SHAPE_PROXYTYPE && UprightRound(shape, radius, halfHeight)) {
    const BoxSweep sweep =
        SweepUprightCapsule(radius, halfHeight, from.getOrigin(), to.getOrigin(),
                            static_cast<const btBoxShape&>(target), object.getWorldTransform());
    // A miss is final. An outcome that is neither Miss nor Hit falls through to Bullet's sweep
    // below.
    if (sweep.outcome == BoxSweep::Outcome::Miss) return;
    if (sweep.outcome == BoxSweep::Outcome::Hit) {
      // The callback would overwrite a nearer hit, so one that is no nearer is dropped here.
      if (sweep.fraction >= callback.m_closestHitFraction) return;
      // There is no shape info for a plain box, so the callback looks its collider up with child
      // index -1. Point and normal are passed as world space values.
      btCollisionWorld::LocalConvexResult result(&object, nullptr, sweep.normal, sweep.point,
                                                 sweep.fraction);
      callback.addSingleResult(result, true);
      return;
    }
  }
  btCollisionWorld::objectQuerySingle(&shape, from, to, const_cast<btCollisionObject*>(&object),
                                      &target, object.getWorldTransform(), callback, 0);
}

// Walks the broadphase along a sweep, as Bullet's own sweep does, handing each object on the way
// to SweepObject.
class SweepVisitor final : public btBroadphaseRayCallback {
 public:
  // Fills in what the broadphase needs for its ray against box test. The shape, both poses and the
  // callback are kept by reference and must outlive the visitor.
  SweepVisitor(const btConvexShape& shape, const btTransform& from, const btTransform& to,
               SweepCallback& callback)
      : shape_(shape), from_(from), to_(to), callback_(callback) {
    const btVector3 path = to.getOrigin() - from.getOrigin();
    // A path of almost no length gets a zero direction, because normalizing it would divide by
    // about zero.
    const btVector3 direction = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
    for (int i = 0; i < 3; ++i) {
      // A path from the origin to (0, 0, -4) has direction (0, 0, -1), so the inverses are large,
      // large and -1, and only the Z sign is set. The large value stands in for a division by
      // zero.
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The unit direction dotted with the path is the path's length, 4 in that example.
    m_lambda_max = direction.dot(path);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start, so later objects are not tested.
    if (callback_.m_closestHitFraction == 0) return false;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (callback_.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
      SweepObject(shape_, from_, to_, object, callback_);
    return true;
  }

 private:
  const btConvexShape& shape_;
  const btTransform& from_;
  const btTransform& to_;
  SweepCallback& callback_;
};

// Bullet's broadphase queries leave it as it is, but are not marked const.
btBroadphaseInterface& Broadphase(const btCollisionWorld& world) {
  return const_cast<btBroadphaseInterface&>(*world.getBroadphase());
}

// The box that `shape` covers on its way from `from` to `to`.
void SweptBox(const btConvexShape& shape, const btTransform& from, const btTransform& to,
              btVector3& min, btVector3& max) {
  // The shape moves in a straight line without turning, so the box around its two end boxes holds
  // every pose between. A sphere of radius 0.5 going from x = 0 to x = 2 covers -0.5 to 2.5.
  btVector3 endMin, endMax;
  shape.getAabb(from, min, max);
  shape.getAabb(to, endMin, endMax);
  min.setMin(endMin);
  max.setMax(endMax);
}

// The start and end poses of an upright sweep.
std::pair<btTransform, btTransform> SweepPoses(const Vec3& from, const Vec3& direction,
                                               float distance) {
  const btQuaternion upright(0, 0, 0, 1);
  return {btTransform(upright, ToBullet(from)),
          btTransform(upright, ToBullet(from + direction * distance))};
}

// Turns the fraction stored by SweepCallback into a distance, 0.25 over 8 becoming 2. It must be
// applied just once; an empty result passes through.
std::optional<RaycastHit> Scaled(std::optional<RaycastHit> hit, float distance) {
  if (hit) hit->distance *= distance;
  return hit;
}

// Bullet reports each contact point separately, so a collider can be found several times;
// Overlapping removes the repeats.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const QueryFilter& filter, const btCollisionObject& probe)
      : filter_(filter), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are close but still apart, with a positive distance. Exactly
    // 0 counts as touching.
    if (point.getDistance() > 0) return 0;
    // The probe may be on either side of the contact.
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
  // The list can still hold farther hits that were reported before a nearer one lowered the limit,
  // so the least fraction has to be picked.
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
    // For a known collider emplace changes nothing and returns the present entry, which is then
    // replaced only by a nearer hit: after 0.6, a hit at 0.4 wins.
    auto [it, added] = nearest.emplace(hit.collider, hit);
    if (!added && hit.fraction < it->second.fraction) it->second = hit;
  }
  std::vector<RaycastHit> out;
  out.reserve(nearest.size());
  for (const auto& [collider, hit] : nearest) out.push_back(ToHit(hit, from, direction, distance));
  // The map's order is arbitrary. Ties in distance are settled by the colliders' order, so equal
  // scenes give equal lists.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->State()->order < b.collider->State()->order;
  });
  return out;
}

std::optional<RaycastHit> ClosestSweepHit(const btCollisionWorld& world, const btConvexShape& shape,
                                          const Vec3& from, const Vec3& direction, float distance,
                                          const QueryFilter& filter) {
  SweepCallback callback(filter, direction);
  // The visitor refers to these poses, so they have to live until the broadphase walk is done.
  const auto poses = SweepPoses(from, direction, distance);
  const btTransform &start = poses.first, &end = poses.second;
  btVector3 min, max;
  shape.getAabb(btTransform::getIdentity(), min, max);
  SweepVisitor visitor(shape, start, end, callback);
  // The broadphase widens each box it looks at by the shape's own box around its center.
  Broadphase(world).rayTest(start.getOrigin(), end.getOrigin(), visitor, min, max);
  return Scaled(callback.hit, distance);
}

// A box that shares a face with the covered one is still inside.
bool NearbyObjects::Covers(const btVector3& boxMin, const btVector3& boxMax) const {
  for (int i = 0; i < 3; ++i)
    if (boxMin[i] < min[i] || boxMax[i] > max[i]) return false;
  return true;
}

// The result records the box, mask and trigger flag it was gathered with, but not `ignore`,
// although Accepts applies that too. The list holds plain pointers, which are good only while the
// objects exist.
NearbyObjects GatherNearby(const btCollisionWorld& world, const btVector3& min,
                           const btVector3& max, const QueryFilter& filter, bool moving) {
  NearbyObjects out{min, max, filter.layerMask, filter.hitTriggers, {}};
  struct Gather final : btBroadphaseAabbCallback {
    Gather(const QueryFilter& f, bool m, std::vector<const btCollisionObject*>& o)
        : filter(f), moving(m), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (TagOf(*object).moves == moving && filter.Accepts(*object)) out.push_back(object);
      return true;
    }
    const QueryFilter& filter;
    bool moving;
    std::vector<const btCollisionObject*>& out;
  } gather(filter, moving, out.objects);
  Broadphase(world).aabbTest(min, max, gather);
  return out;
}

// The filter is copied and the moving list owned, but the world and the still list are references
// and must outlive the region.
SweepRegion::SweepRegion(const btCollisionWorld& world, const QueryFilter& filter,
                         const NearbyObjects& still, std::optional<NearbyObjects> moving)
    : world_(world), filter_(filter), still_(still), moving_(std::move(moving)) {}

// Without a moving list the still one alone decides. Moving objects are then not looked at inside
// its box, so the caller must leave the list out only when none could matter.
bool SweepRegion::Covers(const btVector3& min, const btVector3& max) const {
  return still_.Covers(min, max) && (!moving_ || moving_->Covers(min, max));
}

template <class Visit>
void SweepRegion::ForEachTouching(const btVector3& min, const btVector3& max, Visit visit) const {
  auto visitList = [&](const NearbyObjects& list) {
    for (const btCollisionObject* object : list.objects) {
      // The handle is followed unchecked, so listed objects must still be in the world. The box
      // read is the proxy's present one, not that of the time of gathering.
      const btBroadphaseProxy& proxy = *object->getBroadphaseHandle();
      // The filter is asked again: a layer may have changed since the list was made.
      if (TestAabbAgainstAabb2(min, max, proxy.m_aabbMin, proxy.m_aabbMax) &&
          filter_.Accepts(*object))
        visit(*object);
    }
  };
  visitList(still_);
  if (moving_) visitList(*moving_);
}

std::optional<RaycastHit> SweepRegion::ClosestSweepHit(const btConvexShape& shape, const Vec3& from,
                                                       const Vec3& direction,
                                                       float distance) const {
  const auto poses = SweepPoses(from, direction, distance);
  const btTransform &start = poses.first, &end = poses.second;
  btVector3 min, max;
  SweptBox(shape, start, end, min, max);
  // Beyond the covered box the lists may lack an object. The namespace is spelled out because the
  // member of the same name hides the free function.
  if (!Covers(min, max))
    return gloam::ClosestSweepHit(world_, shape, from, direction, distance, filter_);
  SweepCallback callback(filter_, direction);
  ForEachTouching(min, max, [&](const btCollisionObject& object) {
    // ForEachTouching has already asked the filter, which SweepObject does not do. A hit at
    // fraction 0 ends the search, as in SweepVisitor.
    if (callback.m_closestHitFraction > 0) SweepObject(shape, start, end, object, callback);
  });
  return Scaled(callback.hit, distance);
}

void SweepRegion::ContactTest(btCollisionObject& object,
                              btCollisionWorld::ContactResultCallback& callback) const {
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  auto& world = const_cast<btCollisionWorld&>(world_);
  // Here Bullet picks the objects through the callback's own needsCollision.
  if (!Covers(min, max)) return world.contactTest(&object, callback);
  // contactPairTest does not call needsCollision, so the region's filter alone chooses the pairs.
  // The callback should filter alike, or the answer would depend on which path was taken.
  ForEachTouching(min, max, [&](const btCollisionObject& other) {
    world.contactPairTest(&object, const_cast<btCollisionObject*>(&other), callback);
  });
}

std::vector<Collider*> Overlapping(btCollisionWorld& world, btCollisionObject& probe,
                                   const QueryFilter& filter) {
  OverlapCallback callback(filter, probe);
  world.contactTest(&probe, callback);
  std::vector<Collider*>& found = callback.found;
  // Sorting brings repeats together, since std::unique drops only neighbours; this relies on no
  // two colliders sharing an order. It also makes the result independent of the order of Bullet's
  // reports.
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
    return a->State()->order < b->State()->order;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return std::move(found);
}

}  // namespace gloam
