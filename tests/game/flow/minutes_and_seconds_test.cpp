#include <gtest/gtest.h>

#include "game/flow/MinutesAndSeconds.h"

namespace gloam::game {
namespace {

TEST(MinutesAndSeconds, DropsHoursAndCutsFractions) {
  const struct {
    double seconds;
    const char* shown;
  } cases[] = {
      {75.4, "01:15"},   {3600 + 2 * 60 + 5, "02:05"},  // the hours are dropped
      {0.9, "00:00"},                                   // fractions are cut, never rounded up
      {59.999, "00:59"}, {0, "00:00"},
      {3599.5, "59:59"}, {12 * 3600 + 61, "01:01"},  // hours of two digits drop just the same
  };
  for (const auto& c : cases) EXPECT_EQ(MinutesAndSeconds(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace gloam::game
