// Random one-shots: each comes after a wait between its intervals, from one of its positions, at
// a pitch of its own; a paused game (time scale 0) holds them back, and a cued one comes once per
// cue and only then.
#include <set>

#include "engine/reflect/field_traits.h"
#include "game/audio/RandomOneShot.h"
#include "tests/game/audio/audio_fixture.h"

namespace gloam::game {
namespace {

class RandomOneShotTest : public testing::AudioSceneTest {
 protected:
  void SetUp() override {
    SceneObject& o = world.CreateObject("Creaks");
    source = o.AddComponent<AudioSource>();
    shot = o.AddComponent<RandomOneShot>();
    shot->clip = ClipLibrary::Recipe({{"recipe", "tone"}, {"length", 0.25}});
    shot->minInterval = 2;
    shot->maxInterval = 4;
    shot->positions = {{1, 0, 0}, {0, 0, 5}, {-3, 2, 0}};
  }
  AudioSource* source = nullptr;
  RandomOneShot* shot = nullptr;
};

TEST_F(RandomOneShotTest, ComesBetweenItsIntervalsFromItsPositionsAndPitches) {
  source->pitch = 0.5f;
  shot->pitchJitter = 0.2f;
  std::vector<double> at;
  std::set<std::vector<float>> from;
  std::set<float> pitches;
  int plays = source->Plays();
  for (int frame = 0; frame < 40 * 64; ++frame) {
    Step();
    if (source->Plays() == plays) continue;
    plays = source->Plays();
    at.push_back(frame * static_cast<double>(kDt));
    const Vec3 p = source->transform().Position();
    from.insert({p.x, p.y, p.z});
    pitches.insert(source->pitch);
    EXPECT_GE(source->pitch, 0.5f * 0.8f);
    EXPECT_LE(source->pitch, 0.5f * 1.2f) << "within the jitter of the source's own";
  }
  EXPECT_GE(pitches.size(), at.size() - 1) << "a take of its own, nearly every time";
  ASSERT_GE(at.size(), 9u);
  for (std::size_t i = 1; i < at.size(); ++i) {
    EXPECT_GE(at[i] - at[i - 1], 2 - kDt);
    EXPECT_LE(at[i] - at[i - 1], 4 + kDt);
  }
  const std::set<std::vector<float>> listed = {{1, 0, 0}, {0, 0, 5}, {-3, 2, 0}};
  EXPECT_EQ(from, listed) << "every listed position, picked at random, and no other";
}

TEST_F(RandomOneShotTest, APausedGameHoldsThemBack) {
  Step();
  world.clock().scale = 0;
  const int plays = source->Plays();
  Seconds(10);
  EXPECT_EQ(source->Plays(), plays);
  world.clock().scale = 1;
  Seconds(4.1f);
  EXPECT_GT(source->Plays(), plays);
}

// Thunder after lightning: every cue is followed by one sound within the intervals, two cues
// close together by two, and nothing comes without a cue.
TEST_F(RandomOneShotTest, ACuedOneComesOncePerCueWithinItsIntervalsAndNeverElse) {
  shot->cued = true;
  Step();
  const int plays = source->Plays();
  Seconds(30);
  EXPECT_EQ(source->Plays(), plays) << "no cue, no sound";
  shot->Cue();
  Seconds(2 - 2 * kDt);
  EXPECT_EQ(source->Plays(), plays);
  Seconds(2 + 2 * kDt);
  EXPECT_EQ(source->Plays(), plays + 1);
  shot->Cue();
  Seconds(0.5f);
  shot->Cue();
  Seconds(30);
  EXPECT_EQ(source->Plays(), plays + 3);
}

}  // namespace
}  // namespace gloam::game
