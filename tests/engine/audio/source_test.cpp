// AudioSource on the silent device: how long sources read as playing, and what stops them.
#include <functional>

#include "audio_fixture.h"
#include "engine/reflect/field_traits.h"

namespace gloam {
namespace {

using testing::AudioWorld;
using testing::ClipOfLength;

constexpr float kDt = 1 / 64.0f;  // exact in binary, so frame counts below are exact too

// Runs frames until the source falls silent; returns the seconds that took (or `limit`).
double SecondsUntilSilent(AudioWorld& w, double limit = 10,
                          const std::function<void(double)>& atTime = {}) {
  double t = 0;
  // The limit ends the wait for a source that never falls silent, such as a loop nobody stops. A
  // source silent from the outset returns 0 without running a frame.
  while (w.source.IsPlaying() && t < limit) {
    w.world.Frame(kDt);
    t += kDt;
    // The action comes after the frame and before the next IsPlaying check, so a Stop made here
    // ends the loop with the present t.
    if (atTime) atTime(t);
  }
  return t;
}

struct TimingCase {
  const char* name;
  // Runs once before the first frame, with a 0.5 s clip already on the source. An empty `during`
  // means the sound is left to run by itself.
  std::function<void(AudioWorld&)> start;
  std::function<void(AudioWorld&, double)> during;  // after each frame, with the time so far
  double expected;                                  // seconds until IsPlaying turns false
};

class PlayTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(PlayTiming, IsPlayingLastsAsLongAsTheSound) {
  const TimingCase& c = GetParam();
  AudioWorld w;
  w.source.clip = ClipOfLength(0.5);
  c.start(w);
  const double seconds = SecondsUntilSilent(
      w, 10, c.during ? [&](double t) { c.during(w, t); } : std::function<void(double)>());
  // Silence is noticed in the first frame that ends at or after the expected moment.
  EXPECT_GE(seconds, c.expected - 1e-9);
  // The upper bound allows less than one frame of delay. A sound of 0.4 s lasts 25.6 frames, so it
  // is noticed after the 26th, at 0.40625 s, still below 0.4 + 1/64.
  EXPECT_LT(seconds, c.expected + kDt);
}

auto Play = [](AudioWorld& w) { w.source.Play(); };
// An action for the frame that ends at `when`.
auto At = [](double when, std::function<void(AudioWorld&)> act) {
  // Both values are captured by copy because the returned function is stored in the test case and
  // outlives this call.
  return [when, act](AudioWorld& w, double t) {
    // The window is one frame wide and shifted back by a hair, so the action runs once. For `when`
    // = 0.25 it fires at t = 0.25 and no longer at the next frame's 0.265625.
    if (t >= when - 1e-9 && t < when + kDt - 1e-9) act(w);
  };
};

INSTANTIATE_TEST_SUITE_P(
    SilentDevice, PlayTiming,
    ::testing::Values(
        TimingCase{"Clip", Play, {}, 0.5},
        TimingCase{"DoublePitch",
                   [](AudioWorld& w) {
                     // Twice the pitch runs through the 0.5 s clip in half the time, 0.25 s.
                     w.source.pitch = 2;
                     w.source.Play();
                   },
                   {},
                   0.25},
        TimingCase{"HalfPitch",
                   [](AudioWorld& w) {
                     w.source.pitch = 0.5f;
                     w.source.Play();
                   },
                   {},
                   1.0},
        TimingCase{"OddPitch",
                   [](AudioWorld& w) {
                     // 0.5 s / 1.25 = 0.4 s, the one expected time here that does not fall on a
                     // frame boundary.
                     w.source.pitch = 1.25f;
                     w.source.Play();
                   },
                   {},
                   0.4},
        TimingCase{"PitchRaisedHalfway", Play, At(0.25, [](AudioWorld& w) { w.source.pitch = 2; }),
                   0.375},
        TimingCase{"OneShotAlone",
                   [](AudioWorld& w) { w.source.PlayOneShot(ClipOfLength(0.25), 1); },
                   {},
                   0.25},
        TimingCase{"OneShotOutlastsClip",
                   [](AudioWorld& w) {
                     // The clip ends at 0.5 s but the one-shot sounds until 1 s, and IsPlaying
                     // must cover both. The one-shot's volume of 0.5 has no bearing on its length.
                     w.source.Play();
                     w.source.PlayOneShot(ClipOfLength(1), 0.5f);
                   },
                   {},
                   1.0},
        TimingCase{"OneShotsTakeThePitch",
                   [](AudioWorld& w) {
                     // The pitch belongs to the source and applies to one-shots as well: 1 s of
                     // sound at pitch 2 is over in 0.5 s.
                     w.source.pitch = 2;
                     w.source.PlayOneShot(ClipOfLength(1), 1);
                   },
                   {},
                   0.5},
        TimingCase{"StoppedEarly", Play, At(0.125, [](AudioWorld& w) { w.source.Stop(); }), 0.125},
        TimingCase{"StopEndsOneShotsToo",
                   [](AudioWorld& w) { w.source.PlayOneShot(ClipOfLength(1), 1); },
                   At(0.125, [](AudioWorld& w) { w.source.Stop(); }), 0.125},
        TimingCase{"PlayAgainRestarts", Play, At(0.25, [](AudioWorld& w) { w.source.Play(); }),
                   0.75},
        TimingCase{"LoopPlaysUntilStopped",
                   [](AudioWorld& w) {
                     // Three seconds are six rounds of the 0.5 s clip, so only the Stop can
                     // account for the silence.
                     w.source.loop = true;
                     w.source.Play();
                   },
                   At(3, [](AudioWorld& w) { w.source.Stop(); }), 3},
        TimingCase{"LoopSwitchedOffEndsTheRound",
                   [](AudioWorld& w) {
                     // The loop flag is cleared at 1.25 s, in the middle of the third round (1.0
                     // to 1.5 s). That round still plays to its end.
                     w.source.loop = true;
                     w.source.Play();
                   },
                   At(1.25, [](AudioWorld& w) { w.source.loop = false; }), 1.5},
        TimingCase{"ClockScaleZeroDoesNotPause",
                   [](AudioWorld& w) {
                     // Scale 0 holds back scene time, yet the sound must end after its usual 0.5
                     // s: playback follows the unscaled frame time.
                     w.world.clock().scale = 0;
                     w.source.Play();
                   },
                   {},
                   0.5},
        TimingCase{"DeactivationStops", Play,
                   At(0.25, [](AudioWorld& w) { w.speaker.Activate(false); }), 0.25},
        TimingCase{"DisablingStops", Play,
                   At(0.25, [](AudioWorld& w) { w.source.SetEnabled(false); }), 0.25}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AudioSource, PausedSourcesHoldTheirPlace) {
  AudioWorld w;
  w.source.clip = ClipOfLength(0.5);
  w.source.Play();
  w.source.PlayOneShot(ClipOfLength(0.75), 1);
  // By now the clip has 0.25 s left and the one-shot 0.5 s, so the longer remainder decides when
  // the source falls silent.
  w.Frames(16, kDt);  // 0.25 s in
  w.source.Pause();
  // A paused source does not read as playing, so IsPaused is what tells it apart from a stopped
  // one.
  EXPECT_FALSE(w.source.IsPlaying());
  EXPECT_TRUE(w.source.IsPaused());
  // This is longer than either remainder. If time ran on during the pause, nothing would be left
  // to play after UnPause.
  w.Frames(64, kDt);  // a second in which nothing moves
  w.source.UnPause();
  EXPECT_TRUE(w.source.IsPlaying());
  // The one-shot had 0.5 s left.
  EXPECT_NEAR(SecondsUntilSilent(w), 0.5, 1e-9);
}

TEST(AudioSource, OneShotsLeaveTheClipAlone) {
  AudioWorld w;
  const SoundClipPtr main = ClipOfLength(0.5, "main");
  w.source.clip = main;
  w.source.PlayOneShot(ClipOfLength(0.25, "once"), 1);
  EXPECT_EQ(w.source.clip, main);
  // 32 frames are 0.5 s, well beyond the one-shot's 0.25 s.
  w.Frames(32, kDt);
  EXPECT_FALSE(w.source.IsPlaying());
  w.source.Play();  // the main clip, not the one-shot
  EXPECT_NEAR(SecondsUntilSilent(w), 0.5, 1e-9);
}

TEST(AudioSource, AStingDucksTheLoopsAndTheyComeBackAfterIt) {
  AudioWorld w;
  AudioSystem& audio = w.world.Get<AudioSystem>();
  w.source.clip = ClipOfLength(1);
  w.source.ducksAmbience = true;
  w.source.Play();
  // The duck does not come at once, so the gain is read only when it has had time to reach its
  // floor.
  w.Frames(10, kDt);  // 0.156 s: past the attack
  EXPECT_FLOAT_EQ(audio.MixGain(true), AudioSystem::kDuckGain);
  EXPECT_FLOAT_EQ(audio.MixGain(false), 1) << "effects are not ducked";
  // 74 frames in all make 1.156 s: the 1 s clip ended about 0.156 s ago, which leaves the gain
  // between the floor and 1.
  w.Frames(64, kDt);  // the sting is over and the loops rise again over 2.5 s
  EXPECT_GT(audio.MixGain(true), AudioSystem::kDuckGain);
  EXPECT_LT(audio.MixGain(true), 1);
  // Now 234 frames or 3.656 s have passed, later than the 3.5 s at which the rise (1 s + 2.5 s) is
  // complete.
  w.Frames(160, kDt);
  EXPECT_FLOAT_EQ(audio.MixGain(true), 1);
  w.source.ducksAmbience = false;
  w.source.Play();
  w.Frames(10, kDt);
  EXPECT_FLOAT_EQ(audio.MixGain(true), 1) << "an ordinary sound ducks nothing";
}

TEST(AudioSource, PlayAtStartPlaysOnEachActivation) {
  AudioWorld w;
  // The speaker goes inactive first so that the new source gets its clip and its flag before the
  // activation that should start it.
  w.speaker.Activate(false);
  AudioSource& starter = *w.speaker.AddComponent<AudioSource>();
  starter.clip = ClipOfLength(0.5);
  starter.playAtStart = true;
  EXPECT_FALSE(starter.IsPlaying());
  w.speaker.Activate(true);
  EXPECT_TRUE(starter.IsPlaying());
  w.speaker.Activate(false);
  EXPECT_FALSE(starter.IsPlaying());
  w.Frames(16, kDt);
  w.speaker.Activate(true);  // from the start again, not from where it was stopped
  // 31 frames are 0.484 s and one more makes 0.5 s, which pins the end to a single frame. Had the
  // 16 inactive frames counted, the source would be silent already.
  w.Frames(31, kDt);
  EXPECT_TRUE(starter.IsPlaying());
  w.Frames(1, kDt);
  EXPECT_FALSE(starter.IsPlaying());
  // The source without playAtStart stayed silent throughout.
  EXPECT_FALSE(w.source.IsPlaying());
}

TEST(AudioSource, NothingToPlayOrInactiveMeansSilence) {
  AudioWorld w;
  w.source.Play();  // no clip
  EXPECT_FALSE(w.source.IsPlaying());
  w.source.PlayOneShot(nullptr, 1);
  EXPECT_FALSE(w.source.IsPlaying());
  w.source.clip = ClipOfLength(0.5);
  w.speaker.Activate(false);
  // Both calls on an inactive object are dropped, not kept for later: activating it afterwards
  // must not bring them back.
  w.source.Play();
  w.source.PlayOneShot(ClipOfLength(0.5), 1);
  w.speaker.Activate(true);
  EXPECT_FALSE(w.source.IsPlaying());
}

TEST(AudioSource, LevelDataAndOperationsReachTheSource) {
  AudioWorld w;
  const ClassInfo& info = AudioSource::StaticClass();
  // The fields and operations are reached by name with JSON values, the way level data does it.
  // NoObjects serves as the context since none of these values refers to a scene object.
  info.FindField("clip")->access->Set(
      &w.source, Json::parse(R"({"recipe": "tone", "length": 0.5})"), NoObjects());
  info.FindField("pitch")->access->Set(&w.source, 2, NoObjects());
  ASSERT_TRUE(w.source.clip);
  EXPECT_NEAR(w.source.clip->Length(), 0.5, 1e-4);
  info.FindOperation("Play")->Invoke(&w.source, Json::array(), NoObjects());
  // The 0.5 s tone at pitch 2 lasts 0.25 s. A whole frame of tolerance allows for a generated clip
  // whose length is only nearly 0.5 s.
  EXPECT_NEAR(SecondsUntilSilent(w), 0.25, kDt);
  // The arguments stand in one list in the order of the parameters, clip and then volume. Pitch 2
  // is still set, so the 1 s tone takes 0.5 s.
  info.FindOperation("PlayOneShot")
      ->Invoke(&w.source, Json::parse(R"([{"recipe": "tone", "length": 1}, 0.5])"), NoObjects());
  EXPECT_NEAR(SecondsUntilSilent(w), 0.5, kDt);
  // The field gives back the recipe it was set from, and the one-shot in between has not replaced
  // it.
  EXPECT_EQ(info.FindField("clip")->access->Get(&w.source),
            Json::parse(R"({"recipe": "tone", "length": 0.5})"));
}

}  // namespace
}  // namespace gloam
