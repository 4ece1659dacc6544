// Walls between the listener and a placed sound, heard through the loopback mix: a solid
// collider in the way takes the highs down; the source's own collider and a trigger volume in
// the way do not; a sound not placed in the world is never muffled.
#include <cstdio>
#include <functional>

#include "audio_fixture.h"
#include "engine/audio/loopback_device.h"
#include "engine/physics.h"
#include "engine/reflect/field_traits.h"
#include "tests/support/sound_measure.h"

namespace gloam {
namespace {

using testing::AudioWorld;

constexpr float kDt = 1 / 50.0f;

class WallTest : public ::testing::Test {
 protected:
  WallTest() : w(AudioBackend::Loopback) {
    w.world.PublishListener({0, 0, 0}, QuatFromEuler({0, 0, 0}));
    w.speaker.transform().SetPosition({0, 0, 4});
    w.source.spatial = true;
    w.source.loop = true;
    w.source.clip = ClipLibrary::Recipe({{"recipe", "rain"}, {"length", 2}, {"intensity", 1}});
    w.source.Play();
  }
  LoopbackDevice& Device() { return *w.world.Get<AudioSystem>().Loopback(); }
  // The left channel's level above 2 kHz over half a second, after half a second to settle
  // (the walls are looked at five times a second, and a muffle eases in over a quarter).
  double HighLevel() {
    w.Frames(25, kDt);
    Device().ClearMix();
    w.Frames(25, kDt);
    const auto& mix = Device().Mix();
    std::vector<float> left;
    for (std::size_t i = 0; i < mix.size(); i += LoopbackDevice::kChannels) left.push_back(mix[i]);
    return testing::LevelAbove(left, Device().SampleRate(), 2000);
  }
  BoxCollider& Wall(SceneObject& on, Vec3 position) {
    on.transform().SetPosition(position);
    BoxCollider& box = *on.AddComponent<BoxCollider>();
    box.SetSize({4, 4, 0.2f});
    return box;
  }

  AudioWorld w;
};

TEST_F(WallTest, ASolidWallInTheWayMuffles) {
  const double open = HighLevel();
  Wall(w.world.CreateObject("Wall"), {0, 0, 2});
  const double behind = HighLevel();
  std::printf("above 2 kHz: in view %.1f dB, behind a wall %.1f dB\n", open, behind);
  EXPECT_LE(behind, open - 6);
  EXPECT_GT(w.source.Muffle(), 0.99f);
}

TEST_F(WallTest, WhatDoesNotHideTheSourceLeavesItClear) {
  const double open = HighLevel();
  struct Case {
    const char* what;
    std::function<void()> place;
  };
  const Case cases[] = {
      {"a wall beside the line", [&] { Wall(w.world.CreateObject("Aside"), {5, 0, 2}); }},
      {"a trigger volume in the way",
       [&] { Wall(w.world.CreateObject("Volume"), {0, 0, 2}).SetVolume(true); }},
      {"the source's own collider", [&] { w.speaker.AddComponent<SphereCollider>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.place();
    EXPECT_NEAR(HighLevel(), open, 1.0);
    EXPECT_EQ(w.source.Muffle(), 0);
  }
  // Not placed: heard as is, even with a wall in the way.
  Wall(w.world.CreateObject("Wall"), {0, 0, 2});
  w.source.spatial = false;
  HighLevel();
  EXPECT_EQ(w.source.Muffle(), 0);
}

}  // namespace
}  // namespace gloam
