// The World's clocks over a long session: summed frame by frame, they must not fall behind the
// frames they count (a float sum is 17 s behind after two hours and stops at 146 hours).
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gloam {
namespace {

TEST(Clock, TenHoursOfFramesAreTenHours) {
  World world;
  constexpr float kDt = 1.0f / 60;
  constexpr int kFrames = 10 * 3600 * 60;
  for (int i = 0; i < kFrames; ++i) world.Frame(kDt);
  const double expected = double{kDt} * kFrames;  // kDt as a float is a little over 1/60
  EXPECT_NEAR(world.clock().sceneTime, expected, 0.01);
  EXPECT_NEAR(world.clock().time, expected, 0.01);
  EXPECT_NEAR(world.clock().realTime, expected, 0.01);
  EXPECT_EQ(world.clock().frameCount, std::uint64_t{kFrames});
}

}  // namespace
}  // namespace gloam
