// What the player hears, rendered through OpenAL's loopback mix: a zone change really
// cross-fades (the level of each zone's tone over time), and footsteps sound only while walking.
#include <cmath>

#include "engine/audio/loopback_device.h"
#include "engine/services.h"
#include "game/audio/AmbientManager.h"
#include "game/audio/AmbientZone.h"
#include "tests/game/audio/audio_fixture.h"

namespace gloam::game {
namespace {

class MixTest : public testing::AudioSceneTest {
 protected:
  MixTest() : AudioSceneTest(AudioBackend::Loopback) {}
  void SetUp() override { Step(); }

  LoopbackDevice& Device() { return *world.Get<AudioSystem>().Loopback(); }
  // Renders `seconds` and returns the amplitude of each frequency in the left channel of that
  // stretch (single-bin Fourier sums; the tones of the fixture lie far apart).
  std::vector<double> Levels(float seconds, std::vector<double> hz) {
    Device().ClearMix();
    Seconds(seconds);
    const auto& mix = Device().Mix();
    const double rate = Device().SampleRate();
    std::vector<double> levels;
    for (double f : hz) {
      double re = 0, im = 0;
      std::size_t n = 0;
      for (std::size_t i = 0; i < mix.size(); i += LoopbackDevice::kChannels, ++n) {
        const double phase = 2 * M_PI * f * static_cast<double>(n) / rate;
        re += mix[i] * std::cos(phase);
        im += mix[i] * std::sin(phase);
      }
      levels.push_back(n ? 2 * std::hypot(re, im) / static_cast<double>(n) : 0);
    }
    return levels;
  }
  double Level(float seconds, double hz) { return Levels(seconds, {hz})[0]; }
};

TEST_F(MixTest, AZoneChangeCrossFadesTheTwoLoops) {
  Object("Ambience/Cellar").Get<AmbientZone>()->OnEnter(Of("Walker"));
  Seconds(3.5f);
  const std::vector<double> before = Levels(0.25f, {300, 1200});
  const double full = before[0];
  ASSERT_GT(full, 0.1) << "the cellar's tone at its level";
  EXPECT_LT(before[1], 0.01 * full);

  Object("Ambience/Attic").Get<AmbientZone>()->OnEnter(Of("Walker"));
  // Quarter-second stretches over the fade: the old tone sinks, the new one rises to the same
  // level within 3 s, both in proportion to the time.
  std::vector<double> oldTone, newTone;
  for (int i = 0; i < 22; ++i) {
    const std::vector<double> now = Levels(0.25f, {300, 1200});
    oldTone.push_back(now[0]);
    newTone.push_back(now[1]);
  }
  for (std::size_t i = 1; i < oldTone.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(oldTone[i], oldTone[i - 1] + 0.01 * full) << "the old loop only sinks";
    if (i < 12) {
      EXPECT_GT(newTone[i], newTone[i - 1]) << "the new loop rises for 3 s";
    }
  }
  // Stretch i covers [0.25 i, 0.25 (i + 1)] s after the switch; at its middle the old loop is at
  // 1 - t / 5 of its level and the new one at t / 3 (then full).
  for (std::size_t i : {1u, 5u, 9u, 15u}) {
    const double t = 0.25 * (static_cast<double>(i) + 0.5);
    EXPECT_NEAR(oldTone[i], full * (1 - t / 5), 0.06 * full) << "at " << t << " s";
    EXPECT_NEAR(newTone[i], full * std::min(1.0, t / 3), 0.06 * full) << "at " << t << " s";
  }
  EXPECT_LT(oldTone.back(), 0.01 * full) << "gone after 5 s";
  EXPECT_NEAR(newTone.back(), full, 0.03 * full);
}

TEST_F(MixTest, TheGameGoesQuietUnderAnInterstitialAndComesBackAfterIt) {
  Object("Ambience/Cellar").Get<AmbientZone>()->OnEnter(Of("Walker"));
  Seconds(3.5f);
  const double full = Level(0.25f, 300);
  ASSERT_GT(full, 0.1);
  ServiceSettings::adCardSeconds = 1;
  AdService& ads = world.Get<ServicesSystem>().Ads();
  Seconds(ServiceSettings::adInitSeconds + kDt);  // the game's own AdManager started it
  ASSERT_TRUE(ads.IsInitialized());
  ads.Load(OfflineAdService::kInterstitialPlacement, {});
  Seconds(ServiceSettings::adLoadSeconds + kDt);
  ads.Show(OfflineAdService::kInterstitialPlacement, {});
  Step(2);
  ASSERT_TRUE(world.Suspended());
  EXPECT_LT(Level(0.5f, 300), 0.01 * full) << "under the card";
  Seconds(0.6f);
  EXPECT_NEAR(Level(0.25f, 300), full, 0.05 * full) << "after it";
}

TEST_F(MixTest, FootstepsSoundOnlyWhileWalking) {
  auto& stride = *Object("Walker").Get<testing::Stride>();
  EXPECT_LT(Level(0.5f, 400), 1e-4) << "standing";
  stride.velocity = {0, 0, 1.5f};
  Step();
  EXPECT_GT(Level(0.5f, 400), 0.1) << "walking";
  stride.velocity = {0, -5, 0};
  Step(2);
  EXPECT_LT(Level(0.5f, 400), 1e-4) << "falling straight down is silent";
}

}  // namespace
}  // namespace gloam::game
