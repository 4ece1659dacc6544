// The automatic render scale: down a step while frames overrun their budget, back up once the
// larger picture would fit again, and still while frames keep to it.

#include "engine/render/render_scale.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

// A device whose frame takes `fixedMs` plus `pixelMs` at full scale for the scene's pixels.
struct Device {
  double fixedMs;
  double pixelMs;
};

// Runs `seconds` of frames on the device against the budget; returns the scale then.
float Play(RenderScaleGovernor& governor, double seconds, Device device, double budget = 1.0 / 60) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    const double scale = governor.Scale();
    governor.Observe((device.fixedMs + device.pixelMs * scale * scale) / 1000, budget);
  }
  return governor.Scale();
}

TEST(RenderScaleGovernor, StepsDownWhileFramesOverrunAndHoldsWhereTheyFit) {
  const struct {
    const char* name;
    Device device;
    float scale;  // after three seconds
  } cases[] = {
      {"on budget stays full", {2, 14}, 1.0f},
      {"well under budget stays full", {1, 3}, 1.0f},
      {"a little slow steps down once", {2, 18}, 0.75f},
      {"far too slow steps down to the floor", {4, 36}, 0.5f},
      {"a step up that would overrun is not taken", {2, 24}, 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScaleGovernor governor;
    EXPECT_FLOAT_EQ(Play(governor, 3, c.device), c.scale);
    EXPECT_FLOAT_EQ(Play(governor, 3, c.device), c.scale) << "and stays there";
  }
}

TEST(RenderScaleGovernor, ComesBackToFullAStepPerHalfSecondOnceFramesAreLight) {
  RenderScaleGovernor governor;
  EXPECT_FLOAT_EQ(Play(governor, 1, {4, 36}), 0.5f);
  EXPECT_FLOAT_EQ(Play(governor, 0.5, {1, 5}), 0.75f);
  EXPECT_FLOAT_EQ(Play(governor, 0.5, {1, 5}), 1.0f);
}

TEST(RenderScaleGovernor, TheBudgetIsTheCapOrElseTheDisplaysSixtyFramesASecond) {
  RenderScaleGovernor paced;
  EXPECT_FLOAT_EQ(Play(paced, 1, {2, 26}, 0), 0.75f);
  RenderScaleGovernor capped;  // 28 ms frames keep to a cap of 30
  EXPECT_FLOAT_EQ(Play(capped, 1, {2, 26}, 1.0 / 30), 1.0f);
}

}  // namespace
}  // namespace gloam
