// The real OpenAL mix, rendered in memory: synthesised clips come out at the right pitch and
// level, volume 0 is silence, spatial sources pan to the side the listener hears them on, and
// headphone spatialisation is what the player's setting asks the output for.
#include <AL/alext.h>

#include <cmath>

#include "audio_fixture.h"
#include "engine/audio/loopback_device.h"
#include "engine/reflect/field_traits.h"

namespace gloam {
namespace {

using testing::AudioWorld;

constexpr float kDt = 1 / 50.0f;

struct Channels {
  std::vector<float> left, right;
};

class LoopbackTest : public ::testing::Test {
 protected:
  LoopbackTest() : w(AudioBackend::Loopback) {}

  LoopbackDevice& Device() { return *w.world.Get<AudioSystem>().Loopback(); }
  // Renders `seconds` and returns just that stretch of the mix.
  Channels Listen(double seconds) {
    Device().ClearMix();
    w.Frames(static_cast<int>(std::lround(seconds / kDt)), kDt);
    Channels out;
    const auto& mix = Device().Mix();
    for (std::size_t i = 0; i + 1 < mix.size(); i += LoopbackDevice::kChannels) {
      out.left.push_back(mix[i]);
      out.right.push_back(mix[i + 1]);
    }
    return out;
  }
  static double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
  }
  // Zero crossings per second, halved: the frequency of a tone.
  double Frequency(const std::vector<float>& s) const {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(s.size()) / Device().SampleRate());
  }
  const LoopbackDevice& Device() const { return *w.world.Get<AudioSystem>().Loopback(); }

  AudioWorld w;
};

TEST_F(LoopbackTest, ATonePlaysAtItsFrequencyAndThenStops) {
  ASSERT_NE(w.world.Get<AudioSystem>().Loopback(), nullptr);
  w.source.clip = ClipLibrary::Recipe({{"recipe", "tone"}, {"frequency", 440}, {"length", 0.5}});
  w.source.Play();
  const Channels sound = Listen(0.4);
  EXPECT_GT(Rms(sound.left), 0.1);
  EXPECT_NEAR(Frequency(sound.left), 440, 440 * 0.02);
  // A centred source reaches both ears alike.
  EXPECT_NEAR(Rms(sound.left), Rms(sound.right), 0.01);
  EXPECT_TRUE(w.source.IsPlaying());
  const Channels after = Listen(0.2);  // ends 0.1 s into this stretch
  EXPECT_FALSE(w.source.IsPlaying());
  EXPECT_LT(Rms({after.left.end() - 2205, after.left.end()}), 1e-6);
}

TEST_F(LoopbackTest, PitchRaisesTheFrequency) {
  w.source.clip = ClipLibrary::Recipe({{"recipe", "tone"}, {"frequency", 300}, {"length", 2}});
  w.source.pitch = 1.5f;
  w.source.Play();
  EXPECT_NEAR(Frequency(Listen(0.5).left), 450, 450 * 0.02);
}

TEST_F(LoopbackTest, ADroneSoundsNearItsPitchAndVolumeZeroIsSilence) {
  w.source.clip =
      ClipLibrary::Recipe({{"recipe", "drone"}, {"pitch", 110}, {"length", 2}, {"voices", 1}});
  w.source.loop = true;
  w.source.Play();
  const Channels drone = Listen(1);
  EXPECT_GT(Rms(drone.left), 0.05);
  EXPECT_NEAR(Frequency(drone.left), 110, 110 * 0.15);
  w.source.volume = 0;
  Listen(kDt);  // the frame that hands the new volume over
  const Channels muted = Listen(0.5);
  EXPECT_TRUE(w.source.IsPlaying());
  EXPECT_LT(Rms(muted.left) + Rms(muted.right), 1e-6);
}

TEST_F(LoopbackTest, RemovingTheSourceSilencesIt) {
  w.source.clip = ClipLibrary::Recipe({{"recipe", "tone"}, {"length", 2}});
  w.source.PlayOneShot(ClipLibrary::Recipe({{"recipe", "tone"}, {"frequency", 880}, {"length", 2}}),
                       1);
  w.source.Play();
  EXPECT_GT(Rms(Listen(0.2).left), 0.1);
  w.world.Remove(w.speaker);
  Listen(kDt);
  EXPECT_LT(Rms(Listen(0.2).left), 1e-6);
}

TEST_F(LoopbackTest, SpatialSourcesPanTowardsTheirSideOfTheListener) {
  w.world.PublishListener({0, 0, 0}, QuatFromEuler({0, 0, 0}));
  w.speaker.transform().SetPosition({3, 0, 0});  // to the right of a camera looking along +Z
  w.source.spatial = true;
  w.source.loop = true;
  w.source.clip = ClipLibrary::Recipe({{"recipe", "tone"}, {"frequency", 500}, {"length", 1}});
  w.source.Play();
  Listen(kDt);
  const Channels facing = Listen(0.3);
  EXPECT_GT(Rms(facing.right), 1.5 * Rms(facing.left));

  // Turned round (published in a later frame), the source is on the left.
  w.world.PublishListener({0, 0, 0}, QuatFromEuler({0, 180, 0}));
  Listen(kDt);
  const Channels turned = Listen(0.3);
  EXPECT_GT(Rms(turned.left), 1.5 * Rms(turned.right));

  // Further away is quieter.
  w.speaker.transform().SetPosition({30, 0, 0});
  Listen(kDt);
  EXPECT_LT(Rms(Listen(0.3).left), 0.5 * Rms(turned.left));
}

// What a reset asks the output for, per setting: automatic is the output's own choice on a sound
// card, and plain panning on a loopback mix, which has no headphones to find.
TEST(HrtfRequest, EachModeAsksTheOutputForItsOwn) {
  const struct {
    HrtfMode mode;
    bool loopback;
    ALCint asked;
  } cases[] = {
      {HrtfMode::Auto, false, ALC_DONT_CARE_SOFT}, {HrtfMode::On, false, ALC_TRUE}, {HrtfMode::Off, false, ALC_FALSE},
      {HrtfMode::Auto, true, ALC_FALSE},           {HrtfMode::On, true, ALC_TRUE},  {HrtfMode::Off, true, ALC_FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << (c.loopback ? " loopback" : " speakers"));
    EXPECT_EQ(OpenAlDevice::HrtfAttributes(c.mode, c.loopback), (std::vector<ALCint>{ALC_HRTF_SOFT, c.asked}));
  }
}

// Plain panning plays a source at the side on its own side only; a head lets the far ear hear it
// too, a fraction of a millisecond later. So the far ear tells which one the output plays.
TEST_F(LoopbackTest, HeadphoneSpatialisationLetsTheFarEarHearOnlyWhenAskedFor) {
  w.world.PublishListener({0, 0, 0}, QuatFromEuler({0, 0, 0}));
  w.speaker.transform().SetPosition({2, 0, 0});  // on the right
  w.source.spatial = true;
  w.source.loop = true;
  w.source.clip = ClipLibrary::Recipe({{"recipe", "rain"}, {"length", 1}});
  w.source.Play();
  AudioSystem& audio = w.world.Get<AudioSystem>();
  struct FarEar {
    double level;  // against the near ear's
    int delay;     // samples after the near ear, where the two match best
    double both;   // the level of the two ears together
  };
  auto farEar = [&] {
    Listen(0.2);
    const Channels heard = Listen(0.5);
    const double left = Rms(heard.left), right = Rms(heard.right);
    FarEar out{left / right, 0, std::sqrt(left * left + right * right)};
    double best = 0;
    for (int lag = 0; lag <= 60; ++lag) {
      double sum = 0;
      for (std::size_t i = 0; i + 60 < heard.left.size(); ++i)
        sum += static_cast<double>(heard.right[i]) * heard.left[i + static_cast<std::size_t>(lag)];
      if (sum > best) best = sum, out.delay = lag;
    }
    return out;
  };
  const struct {
    HrtfMode mode;
    const char* status;
    bool head;
  } cases[] = {{HrtfMode::Auto, "off", false}, {HrtfMode::On, "on", true}, {HrtfMode::Off, "off", false}};
  double plain = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    audio.SetHrtf(c.mode);
    EXPECT_EQ(audio.HrtfStatus(), c.status);
    EXPECT_TRUE(w.world.log().Contains(std::string("headphone spatialisation (HRTF) ") + c.status));
    const FarEar ear = farEar();
    if (c.head) {
      EXPECT_GT(ear.level, 0.05);
      EXPECT_GE(ear.delay, 15) << "samples at 44.1 kHz: 0.34 to 1 ms, the width of a head";
      EXPECT_LE(ear.delay, 45);
      EXPECT_LT(ear.both, plain) << "the head's filters lift the sound; the mix is trimmed for it";
    } else {
      EXPECT_LT(ear.level, 0.01);
      plain = ear.both;
    }
  }
}

}  // namespace
}  // namespace gloam
