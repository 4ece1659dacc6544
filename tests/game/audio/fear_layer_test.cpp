// The fear layer: the heartbeat comes in above a quarter of full fear and quickens, the drone
// swells with the square of fear, both ease to their levels and fall silent when fear is low.
#include "engine/reflect/field_traits.h"
#include "game/audio/FearLayer.h"
#include "game/survival/FearBar.h"
#include "tests/game/audio/audio_fixture.h"

namespace gloam::game {
namespace {

TEST(FearLayer, LevelsFollowFear) {
  const FearLayer layer;
  // At 0.625, halfway from 0.25 to 1, the heartbeat is half of 0.7, its pitch 1 + 0.5 × 0.8 = 1.4,
  // and the drone 0.5 × 0.625². Fear of 2 gives the same levels as 1, so the input is capped.
  const struct {
    float fear, heartbeat, pitch, drone;
  } cases[] = {
      {0, 0, 1, 0},
      {FearLayer::kHeartbeatFrom, 0, 1, 0.5f * 0.0625f},
      {0.625f, 0.35f, 1.4f, 0.5f * 0.390625f},
      {1, 0.7f, 1.8f, 0.5f},
      {2, 0.7f, 1.8f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fear);
    const FearLayer::Levels levels = layer.Target(c.fear);
    EXPECT_FLOAT_EQ(levels.heartbeat, c.heartbeat);
    EXPECT_FLOAT_EQ(levels.heartbeatPitch, c.pitch);
    EXPECT_FLOAT_EQ(levels.drone, c.drone);
  }
}

class FearLayerScene : public testing::AudioSceneTest {
 protected:
  void SetUp() override {
    SceneObject& o = world.CreateObject("Fear");
    layer = o.AddComponent<FearLayer>();
    // The loop runs over pointers to the layer's two slots, so one body fills both. No frame runs
    // in between, so the layer never updates with a slot empty.
    for (Ref<AudioSource>* slot : {&layer->heartbeat, &layer->drone}) {
      AudioSource& source = *world.CreateObject("Loop").AddComponent<AudioSource>();
      source.clip = ClipLibrary::Recipe({{"recipe", "tone"}, {"length", 1}});
      source.volume = 0;
      *slot = &source;
    }
  }
  // The amount is class-wide and would carry over into the next test.
  void TearDown() override { FearBar::ammount = 0; }
  FearLayer* layer = nullptr;
};

TEST_F(FearLayerScene, LoopsRiseWithFearAndStopWhenItFalls) {
  Seconds(1);
  EXPECT_FALSE(layer->heartbeat->IsPlaying()) << "calm: nothing plays";
  FearBar::ammount = 1;
  // One frame is 1/64 s, enough to start the loops but not to bring them near their levels.
  Step();
  EXPECT_TRUE(layer->heartbeat->IsPlaying() && layer->drone->IsPlaying());
  EXPECT_LT(layer->heartbeat->volume, 0.1f) << "eased in, not at once";
  Seconds(3);
  EXPECT_NEAR(layer->heartbeat->volume, 0.7f, 0.01f);
  EXPECT_NEAR(layer->drone->volume, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(layer->heartbeat->pitch, 1.8f);
  FearBar::ammount = 0;
  Seconds(4);
  // The sources are really stopped, not left running at zero volume.
  EXPECT_FALSE(layer->heartbeat->IsPlaying());
  EXPECT_FALSE(layer->drone->IsPlaying());
}

}  // namespace
}  // namespace gloam::game
