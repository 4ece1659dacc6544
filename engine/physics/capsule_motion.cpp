#include "engine/physics/capsule_motion.h"

#include "engine/physics/bullet_math.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace gloam {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-5f;
// Overlaps shallower than this are contact, not something to get out of.
constexpr float kPenetrationSlop = 1e-3f;
// Where a capsule steps onto an edge, the contact normal leans although the face it steps onto
// may be level. A short ray just beyond the contact point, away from the capsule's axis, finds
// the face: past the 4 cm by which Bullet rounds box edges.
constexpr float kProbeInset = 0.05f;
constexpr float kProbeHeight = 0.05f;

Vec3 Level(const Vec3& v) { return {v.x, 0, v.z}; }

// The deepest overlap of the capsule, and the way out of it.
class DeepestContact final : public btCollisionWorld::ContactResultCallback {
 public:
  DeepestContact(const QueryFilter& filter, const btCollisionObject& capsule)
      : filter_(filter), capsule_(capsule) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float overlap = -point.getDistance();
    if (overlap <= depth) return 0;
    depth = overlap;
    // The normal points from the second object towards the first.
    const Vec3 normal = FromBullet(point.m_normalWorldOnB);
    push = a->getCollisionObject() == &capsule_ ? normal : -normal;
    return 0;
  }

  float depth = kPenetrationSlop;
  Vec3 push{0, 0, 0};

 private:
  const QueryFilter& filter_;
  const btCollisionObject& capsule_;
};

}  // namespace

CapsuleMotion::CapsuleMotion(btCollisionWorld& world, btCollisionObject& capsule,
                             const QueryFilter& filter, const Settings& settings)
    : world_(world),
      capsule_(capsule),
      shape_(static_cast<const btCapsuleShape&>(*capsule.getCollisionShape())),
      bottom_(shape_.getHalfHeight() + shape_.getRadius()),
      filter_(filter),
      settings_(settings) {}

CapsuleMotion::Result CapsuleMotion::Move(const SweepRegion& region, const Vec3& start,
                                          const Vec3& displacement, bool onGround) {
  region_ = &region;
  const Vec3 from = Depenetrate(start);
  Attempt attempt = Solve(from, displacement, onGround);
  // A step that ends higher than a plain move would stands, and stands no higher than a step,
  // or it is taken back.
  const float plainTop = from.y + std::max(displacement.y, 0.0f);
  const float stepTop = from.y - bottom_ + settings_.stepHeight;
  if (attempt.stepped && attempt.end.y > plainTop + kTiny &&
      (!attempt.grounded || attempt.support > stepTop))
    attempt = Solve(from, displacement, false);
  return {attempt.end, attempt.grounded};
}

CapsuleMotion::Attempt CapsuleMotion::Solve(Vec3 position, const Vec3& displacement,
                                            bool step) const {
  const float rise = std::max(displacement.y, 0.0f);
  const Vec3 side = Level(displacement);
  const float stepRise = step && glm::length(side) > kTiny ? settings_.stepHeight : 0.0f;
  const float base = position.y - bottom_;  // where the capsule's bottom starts

  const float climbed = rise + stepRise > 0 ? Travel(position, kUp, rise + stepRise) : 0.0f;
  position.y += climbed;
  const float stepClimbed = std::max(climbed - rise, 0.0f);

  position = SlideSideways(position, side, stepClimbed > 0);

  std::optional<RaycastHit> ground;
  if (displacement.y <= 0 || stepClimbed > 0)
    position = SettleDown(position, stepClimbed + std::max(-displacement.y, 0.0f), base, ground);
  return {position, ground.has_value(), stepClimbed > 0, ground ? ground->point.y : 0.0f};
}

Vec3 CapsuleMotion::Depenetrate(Vec3 position) {
  for (int i = 0; i < kDepenetrationIterations; ++i) {
    capsule_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    DeepestContact deepest(filter_, capsule_);
    region_->ContactTest(capsule_, deepest);
    if (deepest.push == Vec3(0)) break;
    position += deepest.push * (deepest.depth + settings_.skin);
  }
  return position;
}

float CapsuleMotion::Reach(const Vec3& displacement) const {
  // However the passes split it, the center travels no further than the displacement, a step up
  // and down again, and a skin beyond each sweep.
  return glm::length(displacement) + 2 * settings_.stepHeight +
         static_cast<float>(3 * kSlideIterations + 1) * settings_.skin;
}

float CapsuleMotion::Travel(const Vec3& from, const Vec3& direction, float distance) const {
  const auto hit = Sweep(from, direction, distance + settings_.skin);
  return hit ? std::clamp(hit->distance - settings_.skin, 0.0f, distance) : distance;
}

Vec3 CapsuleMotion::SlideSideways(Vec3 position, Vec3 motion, bool raised) const {
  std::optional<Vec3> lastPlane;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(motion);
    if (length < kTiny) break;
    const Vec3 direction = motion / length;
    const auto hit = Sweep(position, direction, length + settings_.skin);
    if (!hit) return position + motion;
    const float travel = std::clamp(hit->distance - settings_.skin, 0.0f, length);
    position += direction * travel;
    motion = direction * (length - travel);

    // Raised for a step, it climbs nothing on the way, or the round bottom would take it up
    // corners above the step offset; the down pass then lands it on a slope or a step.
    Vec3 plane = hit->normal;
    if ((raised || !Walkable(plane)) && glm::length(Level(plane)) > kTiny)
      plane = glm::normalize(Level(plane));
    motion -= plane * glm::dot(motion, plane);
    if (lastPlane && glm::dot(motion, *lastPlane) < 0) {
      // Sliding off one plane ran into another: go along the crease between them, or stop.
      const Vec3 crease = glm::cross(*lastPlane, plane);
      const float creaseLength = glm::length(crease);
      motion = creaseLength > kTiny
                   ? crease * (glm::dot(motion, crease) / (creaseLength * creaseLength))
                   : Vec3(0);
    }
    lastPlane = plane;
  }
  return position;
}

Vec3 CapsuleMotion::SettleDown(Vec3 position, float distance, float base,
                               std::optional<RaycastHit>& ground) const {
  Vec3 motion = -kUp * distance;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(motion);
    // Even with nowhere to go down, a sweep of the skin's length tells whether there is ground.
    const Vec3 direction = length > kTiny ? motion / length : -kUp;
    const auto hit = Sweep(position, direction, length + settings_.skin);
    if (!hit) return position + motion;
    const float travel = std::clamp(hit->distance - settings_.skin, 0.0f, length);
    position += direction * travel;
    if (StandsOn(*hit, position, base)) {
      ground = hit;
      break;
    }
    // Too steep to stand on: slide down along it.
    motion = direction * (length - travel);
    motion -= hit->normal * glm::dot(motion, hit->normal);
    if (glm::length(motion) < kTiny) break;
  }
  return position;
}

std::optional<RaycastHit> CapsuleMotion::Sweep(const Vec3& from, const Vec3& direction,
                                               float distance) const {
  return region_->ClosestSweepHit(shape_, from, direction, distance);
}

bool CapsuleMotion::Walkable(const Vec3& normal) const {
  return normal.y >= settings_.minGroundNormalY - kTiny;
}

bool CapsuleMotion::StandsOn(const RaycastHit& hit, const Vec3& center, float base) const {
  if (Walkable(hit.normal)) return true;
  // Only an edge above the capsule's start is stepped onto, when the face beyond it is walkable
  // and no higher than a step; others that lean too far are slid off.
  if (hit.normal.y <= 0 || hit.point.y <= base + kTiny) return false;
  const Vec3 outward = Level(hit.point - center);
  if (glm::length(outward) < kTiny) return false;
  const Vec3 probe = hit.point + glm::normalize(outward) * kProbeInset + kUp * kProbeHeight;
  const auto face = ClosestRayHit(world_, probe, -kUp, 2 * kProbeHeight, filter_);
  return face && Walkable(face->normal) && face->point.y <= base + settings_.stepHeight;
}

}  // namespace gloam
