#include "engine/physics/box_sweep.h"

#include <cmath>

namespace gloam {

namespace {

// How far inside a face, beyond the band Bullet rounds off at its edges, a touch must fall to
// count as a touch of that face.
constexpr btScalar kFaceInset = 1e-4f;

// The part [lo, hi] of the capsule's axis (parameter -1 to 1) whose point p + lambda * u stays
// within [-limit, limit] on one axis; false when none does.
bool ClipAxis(btScalar p, btScalar u, btScalar limit, btScalar& lo, btScalar& hi) {
  if (u == 0) return std::abs(p) <= limit;
  btScalar a = (-limit - p) / u, b = (limit - p) / u;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
  return lo <= hi;
}

}  // namespace

BoxSweep SweepUprightCapsule(btScalar radius, btScalar halfHeight, const btVector3& from,
                             const btVector3& to, const btBoxShape& box,
                             const btTransform& boxPose) {
  BoxSweep out;
  // Everything in the box's own frame, where it spans -half..half.
  const btMatrix3x3& basis = boxPose.getBasis();
  const btVector3 start = boxPose.invXform(from);
  const btVector3 motion = basis.transpose() * (to - from);
  const btVector3 axis = basis.transpose() * btVector3(0, 1, 0) * halfHeight;
  const btVector3 half = box.getHalfExtentsWithMargin();

  // The capsule touches the box no sooner than it has reached the plane of every face it starts
  // wholly outside of; the last such plane reached is the candidate.
  int face = -1;
  btScalar side = 0, latest = 0;
  for (int k = 0; k < 3; ++k) {
    for (const btScalar s : {btScalar(1), btScalar(-1)}) {
      const btScalar gap = s * start[k] - std::abs(axis[k]) - radius - half[k];
      if (gap <= 0) continue;
      const btScalar approach = -s * motion[k];
      if (approach <= 0 || gap >= approach) {
        out.outcome = BoxSweep::Outcome::Miss;  // it stays outside that face's plane throughout
        return out;
      }
      const btScalar t = gap / approach;
      if (face < 0 || t > latest) {
        face = k;
        side = s;
        latest = t;
      }
    }
  }
  if (face < 0) return out;  // already touching or inside: Bullet's to judge

  // Where the capsule meets that plane: its lowest end towards the face, or, lying parallel to
  // it, the part of its axis over the face.
  const btVector3 centre = start + motion * latest;
  btScalar lo = -1, hi = 1;
  if (axis[face] != 0) lo = hi = side * axis[face] > 0 ? -1 : 1;
  for (int j = 0; j < 3; ++j) {
    if (j == face) continue;
    const btScalar limit = half[j] - box.getMargin() - kFaceInset;
    if (!ClipAxis(centre[j], axis[j], limit, lo, hi)) return out;
  }
  btVector3 normal(0, 0, 0);
  normal[face] = side;
  btVector3 point = centre + axis * ((lo + hi) / 2);
  point[face] = side * half[face];
  out.outcome = BoxSweep::Outcome::Hit;
  out.fraction = latest;
  out.normal = basis * normal;
  out.point = boxPose * point;
  return out;
}

}  // namespace gloam
