// The platform's queries and the main loop's frame clock.

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/reflect/field_traits.h"

#include <gtest/gtest.h>

#include <vector>

namespace gloam {
namespace {

TEST(PlatformTest, QueriesAnswerWhatTheRunWasToldAndTheFrameRateStartsOverInEveryWorld) {
  Platform::SetGraphicsDeviceNameOverride("Mali-G76 MC4");
  Platform::SetRuntime(PlatformKind::Android);
  Platform::SetEditor(true);
  EXPECT_EQ(Platform::GraphicsDeviceName(), "Mali-G76 MC4");
  EXPECT_TRUE(Platform::IsAndroid());
  EXPECT_TRUE(Platform::IsEditor());
  Platform::SetGraphicsDeviceNameOverride(std::nullopt);
  Platform::SetRuntime(PlatformKind::Desktop);
  Platform::SetEditor(false);
  EXPECT_EQ(Platform::GraphicsDeviceName(), "none");  // no graphics context in this test
  EXPECT_FALSE(Platform::IsAndroid());
  // The test suites build in Debug.
  EXPECT_TRUE(Platform::IsDevelopmentBuild());
  {
    World world;
    EXPECT_EQ(Platform::TargetFrameRate(), -1);
    Platform::SetTargetFrameRate(30);
  }
  World next;
  EXPECT_EQ(Platform::TargetFrameRate(), -1);
  EXPECT_EQ(Platform::StaticClass().FindField("targetFrameRate")->access->Get(nullptr), -1);  // playtests read it
}

TEST(FramePacerTest, BudgetsFollowTheTargetRateAndVsync) {
  const struct {
    int target;
    bool vsync;
    double budget;
  } cases[] = {{-1, true, 0}, {-1, false, 1.0 / 60}, {30, true, 1.0 / 30}, {30, false, 1.0 / 30}, {0, false, 1.0 / 60}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(FramePacer::Budget(c.target, c.vsync), c.budget) << c.target << (c.vsync ? " vsync" : "");
}

TEST(FramePacerTest, FrameTimesAreRealButClampedAndTheLoopSleepsOutTheBudget) {
  double now = 100;
  std::vector<double> sleeps;
  FramePacer pacer([&] { return now; }, [&](double s) {
    sleeps.push_back(s);
    now += s;
  });
  EXPECT_FLOAT_EQ(pacer.BeginFrame(), 1.0f / 60);  // nothing to measure the first frame by
  now += 0.01;                                      // the frame's work
  pacer.EndFrame(1.0 / 30);
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_NEAR(sleeps[0], 1.0 / 30 - 0.01, 1e-9);
  EXPECT_NEAR(pacer.BeginFrame(), 1.0 / 30, 1e-6);
  now += 0.05;  // slower than the budget: no sleep
  pacer.EndFrame(1.0 / 30);
  EXPECT_EQ(sleeps.size(), 1u);
  now += 2;  // a stall
  EXPECT_FLOAT_EQ(pacer.BeginFrame(), FramePacer::kMaxFrameTime);
}

TEST(FramePacerTest, SleepsThatWakeLateDoNotSlowTheLoopBelowItsRate) {
  double now = 0;
  FramePacer pacer([&] { return now; }, [&](double s) { now += s + 0.0008; });  // every sleep wakes late
  for (int frame = 0; frame < 600; ++frame) {
    pacer.BeginFrame();
    now += 0.004;  // the frame's work
    pacer.EndFrame(1.0 / 60);
  }
  EXPECT_NEAR(now, 10.0, 0.002);  // 600 frames in 10 s, not 600 x (1/60 + 0.8 ms)
  now += 1;  // a stall: the loop goes on at its rate from there, without a burst to catch up
  const double afterStall = now;
  pacer.BeginFrame();
  pacer.EndFrame(1.0 / 60);
  EXPECT_GE(now - afterStall, 0.0);
  pacer.BeginFrame();
  now += 0.004;
  pacer.EndFrame(1.0 / 60);
  EXPECT_NEAR(now - afterStall, 1.0 / 60, 0.002);
}

TEST(FramePacerTest, ALoopCalledBackByTheDisplayPassesOverTheCallsBeforeAFrameIsDue) {
  // A browser's animation frames: the display's rate, each call a little early or late.
  const struct {
    double display;
    int cap;
    double rate;
  } cases[] = {{60, 30, 30}, {60, 60, 60}, {144, 60, 60}, {120, 30, 30}, {60, 0, 60}, {50, 60, 50}};
  for (const auto& c : cases) {
    double now = 0;
    FramePacer pacer([&] { return now; }, [](double) {});  // such a loop cannot sleep
    const double budget = FramePacer::Budget(c.cap, true);
    int frames = 0;
    for (int call = 0; call < c.display * 10; ++call) {
      now = call / c.display + (call % 3 - 1) * 0.0005;
      if (!pacer.Due(budget)) continue;
      pacer.BeginFrame();
      pacer.EndFrame(budget);
      ++frames;
    }
    EXPECT_NEAR(frames / 10.0, c.rate, 0.5) << c.display << " Hz capped at " << c.cap;
  }
}

TEST(FramePacerTest, ThePlayersCapHoldsTheLoopBelowTheTarget) {
  World world;  // a fresh run: no target, no cap
  const struct {
    int target, cap, paced;
  } cases[] = {{-1, 0, -1}, {-1, 30, 30}, {60, 30, 30}, {30, 60, 30}, {120, 0, 120}};
  for (const auto& c : cases) {
    Platform::targetFrameRate = c.target;
    Platform::frameRateCap = c.cap;
    EXPECT_EQ(Platform::PacedFrameRate(), c.paced) << c.target << " capped at " << c.cap;
  }
  EXPECT_DOUBLE_EQ(FramePacer::Budget(Platform::PacedFrameRate(), true), 1.0 / 120);
  Platform::frameRateCap = 30;
  EXPECT_DOUBLE_EQ(FramePacer::Budget(Platform::PacedFrameRate(), true), 1.0 / 30) << "vsync or not";
}

}  // namespace
}  // namespace gloam
