/*
 * Checks the exact sweep of an upright capsule against a box in two ways: by a table of cases
 * worked out by hand, and by thousands of random sweeps compared with Bullet's own. A sweep may
 * end as Hit, Miss or Unknown, the last meaning that it gives no answer, as on a rounded edge or
 * when it starts in contact. Fraction, point and normal are compared for hits alone.
 */
#include "engine/physics/box_sweep.h"

#include <gtest/gtest.h>

#include <random>

namespace gloam {
namespace {

using Outcome = BoxSweep::Outcome;

constexpr btScalar kRadius = 0.4f, kHalfHeight = 0.5f;  // the mover's capsule, 1.8 m tall

// A floor slab whose top face is y = 0, 10 m square.
const btBoxShape& Floor() {
  // Bullet takes half extents, so this is 10 x 1 x 10 m, and the pose below lowers it by half its
  // height to bring the top to y = 0.
  static const btBoxShape box(btVector3(5, 0.5f, 5));
  return box;
}
const btTransform kFloorPose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));

// In the first case the center falls from 1.2 to 0.6 and touches at 0.9, halfway. Against the
// side, it touches at x = -5.4 on the way from -6 to -4, a fraction of 0.3. At x = 5.3 the center
// is past the edge by less than the radius, so only the cap's curve meets the edge.
TEST(BoxSweeps, FacesAreMetExactlyAndWhatStaysClearIsMissed) {
  const btScalar bottom = kHalfHeight + kRadius;  // from the capsule's center to its lowest point
  struct Case {
    const char* name;
    btVector3 from, to;
    Outcome outcome;
    btScalar fraction;
    btVector3 normal;
    btScalar plane;  // the face's offset along its normal, where the point lies
  } cases[] = {
      {"dropping onto the top", {1, bottom + 0.3f, 2}, {1, bottom - 0.3f, 2}, Outcome::Hit, 0.5f,
       {0, 1, 0}, 0},
      {"sliding along the top a hair above", {0, bottom + 0.01f, 0}, {3, bottom + 0.01f, 1},
       Outcome::Miss, 1, {}, 0},
      {"rising off the top", {0, bottom + 0.01f, 0}, {0, bottom + 1, 0}, Outcome::Miss, 1, {}, 0},
      {"stopping short of the top", {0, bottom + 0.5f, 0}, {0, bottom + 0.1f, 0}, Outcome::Miss, 1,
       {}, 0},
      {"into the side, lying along it", {-6, 0, 1}, {-4, 0, 1}, Outcome::Hit,
       (6 - 5 - kRadius) / 2, {-1, 0, 0}, 5},
      {"onto the rounded edge", {5.3f, bottom + 0.5f, 0}, {5.3f, bottom - 0.5f, 0},
       Outcome::Unknown, 1, {}, 0},
      {"starting in contact", {0, bottom - 0.01f, 0}, {0, bottom - 0.2f, 0}, Outcome::Unknown, 1,
       {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoxSweep sweep = SweepUprightCapsule(kRadius, kHalfHeight, c.from, c.to, Floor(), kFloorPose);
    EXPECT_EQ(sweep.outcome, c.outcome);
    // A wrong outcome has already been reported above; its other fields would only add noise.
    if (c.outcome != Outcome::Hit || sweep.outcome != Outcome::Hit) continue;
    EXPECT_NEAR(sweep.fraction, c.fraction, 1e-5f);
    EXPECT_NEAR(sweep.normal.dot(c.normal), 1, 1e-5f);
    EXPECT_NEAR(sweep.point.dot(c.normal), c.plane, 1e-5f) << "the point lies on the face";
  }
}

// Random sweeps of capsules and spheres against a tilted box: wherever the exact sweep answers,
// Bullet's own sweep agrees with it (Bullet stops up to a millimetre short).
TEST(BoxSweeps, AgreeWithBulletsGeneralSweep) {
  btBoxShape box(btVector3(2, 0.3f, 1.5f));
  box.setMargin(0.04f);
  btCollisionObject object;
  object.setCollisionShape(&box);
  const btTransform pose(btQuaternion(btVector3(0.3f, 0.2f, 1).normalized(), 0.4f),
                         btVector3(1, 2, -1));
  object.setWorldTransform(pose);

  std::mt19937 random(7);
  std::uniform_real_distribution<btScalar> spread(-4, 4);
  // Indexed by the outcome's numeric value, which therefore has to stay within 0 to 2.
  int answered[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    // Every third sweep is a sphere, passed as a capsule of no height. Bullet gets a real sphere
    // for it, and otherwise a capsule whose height is measured between the cap centers, hence
    // twice the half height.
    const bool sphere = i % 3 == 0;
    const btScalar halfHeight = sphere ? 0 : 0.6f;
    // Drawn in the box's own frame, so the starts surround it however it is posed.
    const btVector3 from = pose * btVector3(spread(random), spread(random), spread(random));
    const btVector3 to = from + btVector3(spread(random), spread(random), spread(random));
    const BoxSweep sweep = SweepUprightCapsule(0.35f, halfHeight, from, to, box, pose);
    ++answered[static_cast<int>(sweep.outcome)];
    if (sweep.outcome == Outcome::Unknown) continue;

    const btCapsuleShape capsule(0.35f, 2 * halfHeight);
    const btSphereShape ball(0.35f);
    const btConvexShape& cast = sphere ? static_cast<const btConvexShape&>(ball) : capsule;
    btCollisionWorld::ClosestConvexResultCallback bullet(from, to);
    btCollisionWorld::objectQuerySingle(&cast, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &object,
                                        &box, pose, bullet, 0);
    SCOPED_TRACE(i);
    if (sweep.outcome == Outcome::Miss) {
      EXPECT_FALSE(bullet.hasHit());
      continue;
    }
    ASSERT_TRUE(bullet.hasHit());
    const btScalar length = (to - from).length();
    // Compared in metres, since the same gap in fraction means more on a longer sweep. The normals
    // may differ by about 2.6 degrees.
    EXPECT_NEAR(sweep.fraction * length, bullet.m_closestHitFraction * length, 2e-3f);
    EXPECT_GT(sweep.normal.dot(bullet.m_hitNormalWorld), 0.999f);
    EXPECT_LT(sweep.point.distance(bullet.m_hitPointWorld), 2e-2f);
  }
  // Guards against a sweep that passes by answering Unknown nearly every time.
  for (int outcome : answered) EXPECT_GT(outcome, 100) << "every outcome is exercised";
}

}  // namespace
}  // namespace gloam
