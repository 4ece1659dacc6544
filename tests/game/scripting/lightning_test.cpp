// Lightning: the window lights and panes flare in two strokes and come back to what they were,
// onFlash comes with each flash, and flashes come at random intervals within the bounds.

#include "engine/reflect/field_traits.h"
#include "game/scripting/Lightning.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

using testing::ScriptingTest;

class LightningTest : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    SceneObject& window = world.CreateObject("TestWindow");
    moon = window.AddComponent<Light>();
    moon->type = LightType::Point;
    moon->intensity = 0.9f;
    pane = window.AddComponent<Model>();
    pane->emission = {0.07f, 0.09f, 0.14f, 1};
    thunder = &world.CreateObject("Thunder");
    lightning = world.CreateObject("TestWeather").AddComponent<Lightning>();
    lightning->lights = {moon};
    lightning->panes = {pane};
    lightning->boost = 2;
    lightning->onFlash = {EndAction{thunder, nullptr, "Activate", std::make_shared<const Json>(false)}};
  }
  Light* moon = nullptr;
  Model* pane = nullptr;
  SceneObject* thunder = nullptr;
  Lightning* lightning = nullptr;
};

TEST_F(LightningTest, AFlashFlaresTheWindowsInTwoStrokesAndLeavesThemAsTheyWere) {
  lightning->minInterval = lightning->maxInterval = 1000;  // only the flash asked for
  Step();
  const int before = Lightning::flashes;
  lightning->Flash();
  EXPECT_EQ(Lightning::flashes, before + 1);
  EXPECT_FALSE(thunder->Active()) << "onFlash came with it";
  EXPECT_NEAR(Lightning::lastFlash, world.clock().sceneTime, 1e-4);
  EXPECT_FLOAT_EQ(moon->intensity, 0.9f + 2);
  EXPECT_FLOAT_EQ(pane->emission.b, 0.14f + lightning->glow.b);
  Seconds(0.1f);  // the dark between the strokes
  EXPECT_LT(moon->intensity, 0.9f + 0.5f);
  Seconds(0.1f);  // the second stroke
  EXPECT_GT(moon->intensity, 0.9f + 0.5f);
  Seconds(Lightning::kFlashSeconds);
  EXPECT_FLOAT_EQ(moon->intensity, 0.9f);
  EXPECT_FLOAT_EQ(pane->emission.r, 0.07f);
  EXPECT_FLOAT_EQ(pane->emission.b, 0.14f);
}

TEST_F(LightningTest, FlashesComeAtRandomIntervalsWithinTheBounds) {
  lightning->minInterval = 1;
  lightning->maxInterval = 3;
  std::vector<double> starts;
  int seen = Lightning::flashes;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    Step();
    if (Lightning::flashes != seen) starts.push_back(Lightning::lastFlash);
    seen = Lightning::flashes;
  }
  ASSERT_GE(starts.size(), 10u);
  ASSERT_LE(starts.size(), 30u);
  std::vector<double> gaps;
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // The interval runs from the end of the last flash; a frame or two either way.
    const double gap = starts[i] - starts[i - 1] - Lightning::kFlashSeconds;
    EXPECT_GE(gap, 1 - 2 * kDt);
    EXPECT_LE(gap, 3 + 2 * kDt);
    gaps.push_back(gap);
  }
  EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 0.5)
      << "not one fixed beat";
  EXPECT_FLOAT_EQ(Lightning::Stroke(Lightning::kFlashSeconds), 0);
  EXPECT_FLOAT_EQ(Lightning::Stroke(-0.01f), 0);
}

}  // namespace
}  // namespace gloam::game
