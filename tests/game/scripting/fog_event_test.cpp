// Fog events: changes from where the fog stands, cut off by a later event; the fog controls.
#include "engine/core.h"
#include "engine/render.h"
#include "game/scripting/FogControl.h"
#include "game/scripting/FogEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

class FogEventTest : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    // The known starting fog from which the expected values in the tests are worked out.
    fog().start = 2;
    fog().end = 28;
    fog().color = {0, 0, 0, 1};
  }
  FogSettings& fog() { return RenderSettings::Of(world).fog; }
  FogEvent& Fog(const std::string& name, float near, float far, float duration) {
    FogEvent& event = EventAt<FogEvent>(name);
    event.fogNear = near;
    event.fogFar = far;
    event.duration = duration;
    return event;
  }
};

// With a delay of 1 and a duration of 2 the change runs from 2 s to 4 s. At 3 s it is halfway:
// start (2 + 10) / 2 = 6, end (28 + 40) / 2 = 34, green 0.25.
TEST_F(FogEventTest, ADelayedChangeRunsFromTwiceTheDelayAndTheEventStaysInert) {
  FogEvent& event = Fog("Mist", 10, 40, 2);
  event.delay = 1;
  event.fogTo = {1, 0.5f, 0, 1};
  Ref<FogEvent> kept = &event;
  Ref<BoxCollider> volume = event.object().Get<BoxCollider>();
  Step();  // the first frame finds the main camera
  event.OnEnter(PlayerCollider());
  Seconds(2);
  EXPECT_NEAR(fog().start, 2, 0.01f) << "nothing moves before 2 s";
  Seconds(1);
  EXPECT_NEAR(fog().start, 6, 0.15f) << "halfway, linearly";
  EXPECT_NEAR(fog().end, 34, 0.2f);
  EXPECT_NEAR(fog().color.g, 0.25f, 0.01f);
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(fog().start, 10);
  EXPECT_FLOAT_EQ(fog().end, 40);
  EXPECT_EQ(fog().color, (Color{1, 0.5f, 0, 1}));
  EXPECT_TRUE(kept) << "the event is never removed";
  // The trigger volume is gone although the event remains.
  EXPECT_FALSE(volume);
  fog().start = 3;
  event.TriggerEvent();
  // Long enough for a second firing to get past its 2 s of delay and visibly move the start away
  // from 3.
  Seconds(3);
  EXPECT_FLOAT_EQ(fog().start, 3) << "it cannot fire again";
}

TEST_F(FogEventTest, ALaterEventCutsTheEarlierChangeOffWhereItStands) {
  FogEvent& first = Fog("First", 12, 48, 2);
  FogEvent& second = Fog("Second", 0, 10, 2);
  FogEvent& waiting = Fog("Waiting", 100, 200, 1);
  waiting.delay = 0.5f;
  Step();
  first.OnEnter(PlayerCollider());
  Seconds(1);
  const float startThen = fog().start;
  EXPECT_NEAR(startThen, 7, 0.1f);
  waiting.OnEnter(PlayerCollider());
  // With a delay of 0.5 the waiting event plays at 0.5 s and its tweens would begin at 1 s; 0.6 s
  // falls between the two.
  Seconds(0.6f);  // the waiting event's play step has run, its tweens are in their start delay
  second.OnEnter(PlayerCollider());
  Step();
  const float from = fog().start;
  Seconds(1);
  EXPECT_NEAR(fog().start, from / 2, 0.2f) << "the second change runs from where the first was";
  // The second change is over by now, and the waiting one, due to begin about 0.4 s after the
  // second event and last 1 s, would have reached 100.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(fog().start, 0) << "the first change never resumes, the waiting one never starts";
  EXPECT_FLOAT_EQ(fog().end, 10);
  EXPECT_EQ(fog().color, (Color{0, 0, 0, 0})) << "the initial fogTo is transparent black";
}

TEST_F(FogEventTest, AChangeEndsWithTheSceneOfItsEvent) {
  FogEvent& event = Fog("Mist", 10, 40, 2);
  Step();
  event.OnEnter(PlayerCollider());
  Seconds(1);
  world.Remove(event.object());  // as a scene load removes it
  Step();
  // Read after a frame, once the removal has taken effect. The change was halfway, near 6, and
  // would reach 10 within the next 2 s if it went on.
  const float left = fog().start;
  Seconds(2);
  EXPECT_FLOAT_EQ(fog().start, left) << "the next scene's fog is its own";
}

TEST_F(FogEventTest, FogControlsSetAtOnceAndARunningChangeOverwritesThem) {
  SceneObject& panel = world.CreateObject("Panel");
  FogControl& control = *panel.AddComponent<FogControl>();
  control.ChangeFogColor({0.2f, 0.3f, 0.4f, 1});
  control.ChangeFogFar(60);
  control.ChangeAmbientColor({0.5f, 0.5f, 0.5f, 1});
  control.ChangeFoV(50);
  // No frame has run since the setters were called, so they write straight to the settings.
  EXPECT_EQ(fog().color, (Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_FLOAT_EQ(fog().end, 60);
  EXPECT_EQ(RenderSettings::Of(world).ambient, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(Camera::Viewer()->FieldOfView(), 50);
  FogEvent& event = Fog("Mist", 10, 40, 2);
  Step();
  event.OnEnter(PlayerCollider());
  Seconds(1);
  control.ChangeFogNear(100);
  EXPECT_FLOAT_EQ(fog().start, 100);
  // The change writes its own value for the moment, about 6, and does not start again from the 100
  // set by hand.
  Step();
  EXPECT_LT(fog().start, 10) << "the running change writes over it";
}

}  // namespace
}  // namespace gloam::game
