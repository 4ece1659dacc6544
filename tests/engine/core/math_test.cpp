#include "engine/core/math.h"

#include "tests/support/math_expect.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using testing::ExpectNear;

TEST(EulerConvention, AxesTurnTheWayTheGameExpects) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}},    // positive yaw turns right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},   // positive pitch looks down
      {{-45, 0, 0}, {0, 0.7071f, 0.7071f}},
      {{0, 0, 90}, {0, 0, 1}},    // roll keeps the forward axis
  };
  for (const Case& c : cases) ExpectNear(QuatFromEuler(c.euler) * kForward, c.forward);
  // Roll applies first, then pitch, then yaw: pitching a rolled view still tips the forward axis
  // down, and the up axis shows the roll.
  ExpectNear(QuatFromEuler({0, 0, 90}) * kUp, {-1, 0, 0});
  ExpectNear(QuatFromEuler({30, 90, 0}) * kForward, {0.8660f, -0.5f, 0});
}

TEST(EulerConvention, ReadBackLiesInZeroTo360) {
  const Vec3 cases[][2] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 370, 0}, {0, 10, 0}},
      {{0, 720, 0}, {0, 0, 0}},
      {{89, 45, 0}, {89, 45, 0}},
      {{-89, 180, 0}, {271, 180, 0}},
  };
  for (const auto& c : cases) {
    const Vec3 back = EulerFromQuat(QuatFromEuler(c[0]));
    ExpectNear(back, c[1], 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(EulerConvention, StraightDownKeepsYawAndDropsRoll) {
  const Quat q = QuatFromEuler({90, 30, 0});
  const Vec3 back = EulerFromQuat(q);
  // The rotation itself must survive the round trip even where yaw and roll share an axis.
  const Quat again = QuatFromEuler(back);
  ExpectNear(again * kForward, q * kForward);
  ExpectNear(again * kUp, q * kUp);
  EXPECT_NEAR(back.x, 90, 1e-2f);
}

TEST(EulerConvention, LookRotationFacesTheDirection) {
  ExpectNear(LookRotation({1, 0, 0}) * kForward, {1, 0, 0});
  ExpectNear(LookRotation({0, 0, -1}) * kForward, {0, 0, -1});
  ExpectNear(LookRotation({0, -1, 0}) * kForward, {0, -1, 0});  // straight down still works
  ExpectNear(EulerFromQuat(LookRotation({1, 0, 0})), {0, 90, 0});
}

TEST(Angles, WrapAndDelta) {
  EXPECT_FLOAT_EQ(WrapDegrees(-90), 270);
  EXPECT_FLOAT_EQ(WrapDegrees(360), 0);
  EXPECT_FLOAT_EQ(WrapDegrees(-1e-7f), 0);
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
}

}  // namespace
}  // namespace gloam
