// Footsteps: the 0.2 threshold on horizontal speed, the floor's clip, zone changes while walking
// and standing, overlapping zones, and a zone entered before the component's first frame.
#include "engine/reflect/field_traits.h"
#include "game/audio/FootstepsControl.h"
#include "game/audio/FootstepsZone.h"
#include "tests/game/audio/audio_fixture.h"

namespace gloam::game {
namespace {

class FootstepsTest : public testing::AudioSceneTest {
 protected:
  // Also called in the middle of a test after a reload, since it fetches the components afresh and
  // runs the new scene's first frame.
  void SetUp() override {
    stride = Object("Walker").Get<testing::Stride>();
    steps = Object("Walker").Get<FootstepsControl>();
    source = Object("Walker").Get<AudioSource>();
    Step();
  }
  // The velocity stays set after the call, so the walker keeps going in later frames until the
  // next Walk.
  void Walk(Vec3 velocity, int frames = 3) {
    stride->velocity = velocity;
    Step(frames);
  }
  // Each floor's clip is a tone of its own frequency, so this tells which floor is loaded; 0 means
  // no clip yet.
  float Frequency() const { return source->clip ? source->clip->Source()["frequency"].get<float>() : 0; }
  FootstepsZone& Zone(const char* path) { return *Object(path).Get<FootstepsZone>(); }

  testing::Stride* stride = nullptr;
  FootstepsControl* steps = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(FootstepsTest, OnlyHorizontalSpeedAboveTheThresholdWalks) {
  // In the diagonal case each axis is below 0.2, but the combined speed is about 0.212, so the
  // threshold applies to the length of the horizontal vector and not to its parts.
  const struct {
    const char* what;
    Vec3 velocity;
    bool walking;
  } cases[] = {
      {"exactly 0.2", {0.2f, 0, 0}, false},
      {"just above", {0.21f, 0, 0}, true},
      {"diagonal above", {0.15f, 0, 0.15f}, true},
      {"falling straight down", {0, -9, 0}, false},
      {"sliding sideways while falling", {0, -3, 0.5f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Standing still first stops the loop of the case before, so each case tests a start from
    // silence.
    Walk({0, 0, 0});
    ASSERT_FALSE(steps->isPlaying);
    Walk(c.velocity);
    EXPECT_EQ(steps->isPlaying, c.walking);
    EXPECT_EQ(source->IsPlaying(), c.walking);
    if (c.walking) {
      EXPECT_TRUE(source->loop);
      EXPECT_EQ(Frequency(), 400) << "the default floor";
    }
  }
  // Starts the loop well above the threshold, so that the next call tests stopping and not merely
  // failing to start.
  Walk({1, 0, 0});
  Walk({0.2f, 0, 0});
  EXPECT_FALSE(steps->isPlaying) << "exactly 0.2 stops a playing loop";
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(FootstepsTest, AZoneChangeWhileWalkingRestartsTheLoopWithTheNewFloor) {
  Walk({1, 0, 0});
  Zone("Carpet").OnEnter(Of("Walker"));
  EXPECT_EQ(FootstepsControl::curZone, 1);
  // No frame has run since OnEnter, so the clip was exchanged within that call.
  EXPECT_EQ(Frequency(), 900);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(FootstepsTest, AZoneChangeWhileStandingIsHeardOnlyFromTheNextStep) {
  Zone("Stone").OnEnter(Of("Walker"));
  EXPECT_EQ(FootstepsControl::curZone, 2);
  EXPECT_FALSE(source->IsPlaying());
  // Entering a zone at rest records its number but does not even load the clip.
  EXPECT_EQ(source->clip, nullptr);
  Walk({0, 0, 1});
  EXPECT_EQ(Frequency(), 1500);
}

TEST_F(FootstepsTest, LeavingAnyZoneReturnsToTheDefaultFloorEvenInsideAnother) {
  Walk({1, 0, 0});
  Zone("Carpet").OnEnter(Of("Walker"));
  Zone("Stone").OnEnter(Of("Walker"));
  Zone("Carpet").OnLeave(Of("Walker"));  // still inside the stone zone
  // Zones are not stacked: leaving the carpet gives 0, not the stone floor's 2, although that was
  // entered last.
  EXPECT_EQ(FootstepsControl::curZone, 0);
  EXPECT_EQ(Frequency(), 400);
  Zone("Stone").OnEnter(Of("Stranger"));
  Zone("Stone").OnLeave(Of("Stranger"));
  EXPECT_EQ(FootstepsControl::curZone, 0) << "other colliders change nothing";
}

TEST_F(FootstepsTest, AZoneBeforeTheFirstFrameIsOnlyRecordedAndOutlivesAReload) {
  FootstepsControl::SetZone(1);
  world.LoadScene(GLOAM_SOURCE_DIR "/tests/game/audio/data/audio_fixture.json");
  EXPECT_EQ(FootstepsControl::curZone, 1) << "class-wide, kept across the load";
  EXPECT_FALSE(FootstepsControl::instance) << "the new scene's has not had its first frame";
  FootstepsControl::SetZone(2);
  // stride, steps and source still point into the scene that was replaced; SetUp looks them up
  // again before anything uses them.
  SetUp();
  EXPECT_EQ(FootstepsControl::instance, steps);
  Walk({1, 0, 0});
  EXPECT_EQ(Frequency(), 1500) << "the zone recorded before the first frame";
}

TEST_F(FootstepsTest, AFloorZoneOutsideTheClipsIsLoggedOnceAndPlaysNothing) {
  FootstepsControl::SetZone(7);
  Walk({1, 0, 0});
  Walk({0, 0, 0});
  // Walking, standing and walking again gives the warning a second chance to appear, so the count
  // below shows that it is not repeated.
  Walk({1, 0, 0});
  EXPECT_FALSE(source->IsPlaying());
  std::size_t lines = 0;
  for (const auto& line : world.log().Lines())
    if (line == "warning: Walker/FootstepsControl: floor zone 7 is not in walkClips (3 listed)") ++lines;
  EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace gloam::game
