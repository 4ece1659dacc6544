// Ambient zones: cross-fades with their durations and levels, faders that overlap, the current
// zone again, zone ids outside the list, a zone's layered clips and its volume, and one-shot
// sound objects.
#include "engine/reflect/field_traits.h"
#include "game/audio/AmbientFade.h"
#include "game/audio/AmbientManager.h"
#include "game/audio/AmbientZone.h"
#include "game/audio/SoundDestroy.h"
#include "tests/game/audio/audio_fixture.h"

namespace gloam::game {
namespace {

// Looks up the scene's manager and runs one frame before each test, so that zones are entered on a
// manager that has already started.
class AmbientTest : public testing::AudioSceneTest {
 protected:
  void SetUp() override {
    manager = Object("Ambience").Get<AmbientManager>();
    Step();
  }
  // The loops are sources on the manager's own object, one for each clip, and sources still fading
  // out count too.
  std::vector<AudioSource*> Loops() { return manager->object().GetAll<AudioSource>(); }
  std::size_t Faders() {
    std::size_t n = 0;
    // Inactive objects are passed over, so the count covers only faders at work.
    for (SceneObject* o : world.AllObjects())
      if (o->Active() && o->Get<AmbientFade>()) ++n;
    return n;
  }
  void Enter(const char* zone) { Object(zone).Get<AmbientZone>()->OnEnter(Of("Walker")); }

  AmbientManager* manager = nullptr;
};

TEST_F(AmbientTest, TheFirstZoneRisesFromSilenceWithNothingToFade) {
  EXPECT_EQ(manager->curZone, -1);
  EXPECT_TRUE(Loops().empty()) << "no loop before the first zone";
  Enter("Ambience/Cellar");
  ASSERT_EQ(Loops().size(), 1u);
  AudioSource& loop = *manager->curSource;
  EXPECT_TRUE(loop.loop);
  EXPECT_EQ(loop.clip->Source()["frequency"], 300);
  EXPECT_EQ(Faders(), 0u);
  // Half of the 3 s rise, so half of the full 0.6.
  Seconds(1.5f);
  EXPECT_NEAR(loop.volume, 0.3f, 0.01f) << "linear";
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(loop.volume, 0.6f);
  Seconds(3);
  EXPECT_FLOAT_EQ(loop.volume, 0.6f);
}

TEST_F(AmbientTest, ASwitchRaisesTheNewLoopIn3sAndSinksTheOldIn5s) {
  Enter("Ambience/Cellar");
  Seconds(4);
  // A Ref turns false once its source is destroyed, which the checks after 5 s rely on; a raw
  // pointer would dangle there.
  const Ref<AudioSource> old = manager->curSource;
  Enter("Ambience/Attic");
  EXPECT_EQ(manager->curZone, 1);
  const Ref<AudioSource> rising = manager->curSource;
  EXPECT_EQ(rising->clip->Source()["frequency"], 1200) << "the zone's first clip";
  ASSERT_EQ(manager->curLayers.size(), 1u) << "and its second, layered over it";
  const Ref<AudioSource> layer = manager->curLayers[0];
  EXPECT_EQ(layer->clip->Source()["frequency"], 500);
  EXPECT_TRUE(layer->loop && layer->IsPlaying());
  EXPECT_EQ(Faders(), 1u);
  // Halfway through the 5 s fall the old loop is at 0.6 × 0.5 = 0.3, while the new ones have risen
  // to 0.6 × 2.5 / 3 = 0.5.
  Seconds(2.5f);
  EXPECT_NEAR(old->volume, 0.6f * 0.5f, 0.01f);
  EXPECT_NEAR(rising->volume, 0.5f, 0.01f);
  EXPECT_NEAR(layer->volume, 0.5f, 0.01f);
  // 4.9 s in total, which leaves about 0.6 × 0.1 / 5 = 0.012 of the old loop's volume.
  Seconds(2.4f);
  ASSERT_TRUE(old) << "still fading just before 5 s";
  EXPECT_LT(old->volume, 0.02f);
  Seconds(0.2f);
  EXPECT_FALSE(old) << "the old source goes after 5 s";
  EXPECT_EQ(Faders(), 0u) << "and its fader with it";
  EXPECT_EQ(Loops().size(), 2u);
  EXPECT_FLOAT_EQ(rising->volume, 0.6f);
  EXPECT_FLOAT_EQ(layer->volume, 0.6f);

  // Leaving fades every layer; a zone's volume scales its loops.
  Enter("Ambience/Porch");
  // One fader for each of the attic's two loops.
  EXPECT_EQ(Faders(), 2u);
  Seconds(5.1f);
  ASSERT_EQ(Loops().size(), 1u);
  EXPECT_FLOAT_EQ(manager->curSource->volume, 0.3f);
}

TEST_F(AmbientTest, TheCurrentZoneAgainChangesNothingFromAnyOfItsVolumes) {
  Enter("Ambience/Attic");
  Seconds(1);
  const Ref<AudioSource> loop = manager->curSource;
  // Copied by value, to compare with the level after the next frame.
  const float volume = loop->volume;
  Enter("Ambience/Attic");
  // Another zone object that leads to the same zone as Attic, so entering it must not start a new
  // fade.
  Enter("Ambience/AtticToo");
  EXPECT_EQ(manager->curSource, loop);
  EXPECT_EQ(Loops().size(), 2u);
  EXPECT_EQ(Faders(), 0u);
  Step();
  EXPECT_GT(loop->volume, volume) << "its fade-in goes on undisturbed";
}

TEST_F(AmbientTest, CrossingQuicklyFadesSeveralLoopsAtOnceAndGoingBackStartsAFreshOne) {
  Enter("Ambience/Cellar");
  Seconds(1);
  const Ref<AudioSource> firstCellar = manager->curSource;
  Enter("Ambience/Attic");
  Seconds(1);
  Enter("Ambience/Cellar");
  EXPECT_EQ(Faders(), 3u) << "the cellar's loop and the attic's two";
  // Three sources fading out and the fresh one rising.
  EXPECT_EQ(Loops().size(), 4u);
  EXPECT_NE(manager->curSource, firstCellar) << "a fresh source for the zone";
  EXPECT_TRUE(firstCellar) << "while its old one still fades";
  // The first cellar loop began to sink one second before the attic's two, so it reaches 5.1 s
  // here while they are at 4.1 s and keep their faders.
  Seconds(4.1f);
  EXPECT_FALSE(firstCellar);
  EXPECT_EQ(Faders(), 2u);
  Seconds(1);
  EXPECT_EQ(Faders(), 0u);
  EXPECT_EQ(Loops().size(), 1u);
}

TEST_F(AmbientTest, AZoneOutsideTheListIsALoggedLevelErrorAndChangesNothing) {
  Enter("Ambience/Cellar");
  // With three zones the valid indices are 0 to 2, so 3 is the first one past the end and -2 lies
  // below the start.
  for (int bad : {3, -2}) {
    manager->EnterZone(bad);
    EXPECT_EQ(manager->curZone, 0);
  }
  EXPECT_EQ(Loops().size(), 1u);
  EXPECT_TRUE(world.log().Contains("Ambience/AmbientManager.EnterZone: zone 3 is not in zones (3 listed)"));
  EXPECT_TRUE(world.log().Contains("zone -2 is not in zones"));
}

TEST_F(AmbientTest, OnlyThePlayerEntersAZoneAndLeavingDoesNothing) {
  auto& cellar = *Object("Ambience/Cellar").Get<AmbientZone>();
  EXPECT_EQ(cellar.manager, manager) << "found on the parent";
  cellar.OnEnter(Of("Stranger"));
  EXPECT_EQ(manager->curZone, -1);
  cellar.OnEnter(Of("Walker"));
  cellar.OnLeave(Of("Walker"));
  // Leaving does not reset the zone to -1; the cellar stays current.
  EXPECT_EQ(manager->curZone, 0);
}

TEST_F(AmbientTest, ASoundObjectLivesAsLongAsItsClipInGameTime) {
  SceneObject& shot = world.CreateObject("Shot");
  AudioSource& source = *shot.AddComponent<AudioSource>();
  // The clip lasts 0.5 s, which at half speed takes 1 s of frames.
  source.clip = ClipLibrary::Recipe({{"recipe", "tone"}, {"length", 0.5}});
  shot.AddComponent<SoundDestroy>();
  const Ref<SceneObject> handle(&shot);
  world.clock().scale = 0.5f;  // game time runs at half speed: 1 s of frames
  // Rounds to 63 frames, about 0.492 s of game time and just short of the clip's end; the three
  // frames added below bring it to about 0.516 s.
  Seconds(0.98f);
  EXPECT_TRUE(handle);
  Seconds(0.05f);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace gloam::game
