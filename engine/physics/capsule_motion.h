#pragma once
// The collide-and-slide solver behind CharacterMover (module-internal). Positions are those of
// the capsule's center; the capsule never turns. A move runs in three passes:
//   up    the upward part of the displacement, plus the step offset when the capsule walks on
//         ground, stopping under a ceiling;
//   side  the level part, sliding along whatever it meets as along an upright wall; only when
//         not raised for a step does a walkable slope lift the capsule as it slides;
//   down  the downward part plus what the up pass added for the step, stopping on walkable
//         ground and sliding down anything steeper.
// A stepped move that ends higher than a plain one would, unless on walkable ground at most the
// step offset above the capsule's start, is done again without the step; so the step offset
// climbs no steep slope and no step that is too tall. An edge counts as walkable ground when the
// face beyond it is (the contact normal on an edge leans however level the face), if it is
// above the capsule's start by no more than a step; other edges that lean too far are slid off.
// Each sweep stops a skin short of what it hits, because a sweep that starts in contact may miss
// the surface; a capsule that starts inside something (teleported or pushed there) is first
// pushed out.

#include "engine/physics/queries.h"

#include <optional>

class btCollisionObject;
class btCollisionWorld;
class btCapsuleShape;

namespace gloam {

class CapsuleMotion {
 public:
  struct Settings {
    float minGroundNormalY;  // the cosine of the slope limit
    float stepHeight;
    float skin;
  };
  struct Result {
    Vec3 end;
    bool grounded;  // the down pass ended on walkable ground
  };

  // `capsule` is the mover's own object in the world, with its capsule shape; the region's filter
  // must leave it out.
  CapsuleMotion(btCollisionWorld& world, btCollisionObject& capsule, const QueryFilter& filter,
                const Settings& settings);
  // How far from where it starts a move can take the capsule's center, getting out of an overlap
  // aside: what the region of the move should cover beyond the capsule.
  float Reach(const Vec3& displacement) const;
  Result Move(const SweepRegion& region, const Vec3& start, const Vec3& displacement,
              bool onGround);

 private:
  struct Attempt {
    Vec3 end;
    bool grounded;
    bool stepped;
    float support;  // the height of the ground it stands on
  };
  Attempt Solve(Vec3 position, const Vec3& displacement, bool step) const;
  Vec3 Depenetrate(Vec3 position);
  float Travel(const Vec3& from, const Vec3& direction, float distance) const;
  Vec3 SlideSideways(Vec3 position, Vec3 motion, bool raised) const;
  Vec3 SettleDown(Vec3 position, float distance, float base,
                  std::optional<RaycastHit>& ground) const;
  std::optional<RaycastHit> Sweep(const Vec3& from, const Vec3& direction, float distance) const;
  bool Walkable(const Vec3& normal) const;
  // `base` is the height at which the capsule's bottom started the move.
  bool StandsOn(const RaycastHit& hit, const Vec3& center, float base) const;

  btCollisionWorld& world_;
  const SweepRegion* region_ = nullptr;  // of the move under way
  btCollisionObject& capsule_;
  const btCapsuleShape& shape_;
  float bottom_;  // from the capsule's center down to its lowest point
  QueryFilter filter_;
  Settings settings_;
};

}  // namespace gloam
