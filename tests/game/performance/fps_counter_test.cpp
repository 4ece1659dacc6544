#include "game/performance/FPSCounterRuntime.h"

#include "engine/platform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gloam::game {
namespace {

class FrameRateCounter : public ::testing::Test {
 protected:
  void SetUp() override {
    text = world.CreateObject("FPS").AddComponent<Text>();
    world.BeginBatch();
    runtime = world.CreateObject("Counter").AddComponent<FPSCounterRuntime>();
    runtime->fpsCounter.fpsText = text;
    runtime->fpsCounter.fpsComputeShader = "frameCounter";
  }
  void TearDown() override { Platform::SetEditor(false); }
  void Start() { world.EndBatch(); }
  // Frames at a steady rate: the counter reads the World's unscaled clock, so that headless runs
  // and replays show the same figures every time.
  void Frames(int count, int perSecond) {
    // Rounded up, so that N frames at N per second never fall short of a whole second.
    const float dt = std::nextafter(1.0f / static_cast<float>(perSecond), 1.0f);
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }
  World world;
  Text* text = nullptr;
  FPSCounterRuntime* runtime = nullptr;
};

TEST_F(FrameRateCounter, ShowsTheAverageSinceTheLastClearFiveTimesASecond) {
  Start();
  Frames(11, 60);
  EXPECT_EQ(text->text, "");
  Frames(1, 60);  // 12 frames in 0.2 s
  EXPECT_EQ(text->text, "60 FPS");
  Frames(48, 60);  // the fifth update covers 1 s: the counter is cleared
  EXPECT_EQ(text->text, "60 FPS");
  Frames(6, 30);  // 6 frames counted since the clear, over 0.2 s
  EXPECT_EQ(text->text, "30 FPS");
  EXPECT_TRUE(text->Enabled());
}

TEST_F(FrameRateCounter, InsideTheEditorTheCounterSwitchesItsObjectOff) {
  Platform::SetEditor(true);
  Start();
  EXPECT_FALSE(runtime->object().Active());
  Frames(30, 60);
  EXPECT_EQ(text->text, "");
}

}  // namespace
}  // namespace gloam::game
