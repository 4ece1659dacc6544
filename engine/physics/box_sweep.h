#pragma once
// An exact sweep of an upright capsule (or a sphere, a capsule of no length) against a box, for
// the common case in which it first touches one of the box's faces away from its edges
// (module-internal). Bullet's general sweep advances by small steps, each a GJK distance query;
// this one answers a sweep of the character mover along a floor or into a wall with a few
// comparisons. Where the first touch may fall on an edge, a corner or the rounded band next to
// them, or the shapes already touch, it cannot tell, and the caller asks Bullet.

#include <btBulletDynamicsCommon.h>

namespace gloam {

struct BoxSweep {
  enum class Outcome { Hit, Miss, Unknown };
  Outcome outcome = Outcome::Unknown;
  btScalar fraction = 1;  // of the way from the start to the end, for a hit
  btVector3 normal{0, 1, 0};  // world, facing the capsule
  btVector3 point{0, 0, 0};   // world, on the box
};

// The capsule's axis is the world's Y axis; it moves from `from` to `to` without turning.
BoxSweep SweepUprightCapsule(btScalar radius, btScalar halfHeight, const btVector3& from,
                             const btVector3& to, const btBoxShape& box,
                             const btTransform& boxPose);

}  // namespace gloam
