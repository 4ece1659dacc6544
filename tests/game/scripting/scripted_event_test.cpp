// The trigger pattern as the members other than KillEvent vary it.
#include <functional>

#include "engine/anim.h"
#include "engine/reflect/field_traits.h"
#include "engine/ui.h"
#include "game/scripting/AnimatedEvent.h"
#include "game/scripting/CameraEvent.h"
#include "game/scripting/MovingEvent.h"
#include "game/scripting/PhysicsEvent.h"
#include "game/scripting/TextEvent.h"
#include "game/scripting/TrackEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

using testing::ScriptingTest;

// The volume goes when the event fires, but the event itself has to live until its delayed play
// step has run. The checks at about 1.9 s and 2.1 s bracket the delay of 2.
TEST_F(ScriptingTest, AOneShotEventWithADelayPlaysLaterAndGoes) {
  Ref<TrackEvent> event = &EventAt<TrackEvent>("Track");
  Ref<BoxCollider> volume = event->object().Get<BoxCollider>();
  event->delay = 2;
  event->finishReqs = {"A"};
  event->OnEnter(PlayerCollider());
  Step();
  EXPECT_FALSE(volume);
  EXPECT_TRUE(event);
  Seconds(1.9f);
  EXPECT_FALSE(Requirements::IsDone("A"));
  Seconds(0.2f);
  EXPECT_TRUE(Requirements::IsDone("A"));
  EXPECT_FALSE(event);
}

TEST_F(ScriptingTest, ARetriggerableEventPlaysOncePerEntryAndStays) {
  // Members whose removal waits for a later call (GiveControl, End) stay all the same.
  const struct {
    const char* name;
    std::function<ScriptedEvent&()> make;
  } cases[] = {
      {"track event",
       [&]() -> ScriptedEvent& {
         TrackEvent& event = EventAt<TrackEvent>("Track");
         event.retrigger = true;
         return event;
       }},
      {"camera event",
       [&]() -> ScriptedEvent& {
         CameraEvent& event = EventAt<CameraEvent>("Camera");
         event.retrigger = true;
         return event;
       }},
      {"moving event",
       [&]() -> ScriptedEvent& {
         MovingEvent& event = EventAt<MovingEvent>("Mover");
         event.retrigger = true;
         return event;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Requirements::SetDone("A", false);
    Ref<ScriptedEvent> event = &c.make();
    Ref<BoxCollider> volume = event->object().Get<BoxCollider>();
    event->delay = 2;
    event->finishReqs = {"A"};
    Step();  // the first frame
    event->OnEnter(PlayerCollider());
    // The entries come at 0 s and 1 s, so with delay 2 the play steps fall at 2 s and 3 s. A is
    // checked at 2.1 s, cleared, and checked again at 3.1 s, which shows that the second entry did
    // not replace or cancel the first.
    Seconds(1);
    event->OnEnter(PlayerCollider());
    Seconds(1.1f);
    EXPECT_TRUE(Requirements::IsDone("A")) << "the first entry's play step";
    Requirements::SetDone("A", false);
    Seconds(1);
    EXPECT_TRUE(Requirements::IsDone("A")) << "the second entry's play step";
    // The latest such call is the camera event's: at delay 2 it comes 5.1 s after an entry, so 6.1
    // s on this clock. This wait ends at 8.1 s.
    Seconds(5);  // past every later call
    EXPECT_TRUE(event);
    EXPECT_TRUE(volume);
    // A retriggerable event must not stay marked as fired, or the next entry would be ignored.
    EXPECT_FALSE(event->triggered);
  }
}

// Puts an AnimatedEvent and an Animator on the same object. The controller has two bool parameters
// and a single idle state, so the tests judge the event by the parameters it sets and not by any
// motion.
class AnimatedEventTest : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    event = &EventAt<AnimatedEvent>("Door");
    animator = event->object().AddComponent<Animator>();
    animator->SetController(AnimatorControllerRef::Inline(Json::parse(
        R"({"parameters": {"Play": false, "Open": false},
            "layers": [{"name": "Base Layer", "entry": "Idle", "states": [{"name": "Idle"}]}]})")));
    volume = event->object().Get<BoxCollider>();
    Step();  // the first frame makes the event's own object its target
  }
  bool Param(const char* name) { return animator->GetBool(name); }
  Ref<AnimatedEvent> event;
  Animator* animator = nullptr;
  Ref<BoxCollider> volume;
};

TEST_F(AnimatedEventTest, TheHeldFormOpensOnEveryEntryAndClosesOnExit) {
  // The volume has to survive the first entry, since the loop enters twice.
  event->clearColliders = false;
  event->stopOnExit = true;
  event->customParam = "Open";
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    // Entry sets Open here because of customParam, so Play is raised by hand; otherwise there
    // would be nothing for the exit to clear.
    animator->SetBool("Play", true);
    event->OnEnter(PlayerCollider());
    Step();
    EXPECT_TRUE(Param("Open"));
    event->OnLeave(PlayerCollider());
    EXPECT_FALSE(Param("Play")) << "exit sets Play, whatever customParam says";
    EXPECT_TRUE(Param("Open"));
  }
  EXPECT_TRUE(volume);
  EXPECT_TRUE(event);
}

TEST_F(AnimatedEventTest, AOneShotAnimationClearsItsVolumeAndItself) {
  // With customParam left alone, entry sets Play.
  event->OnEnter(PlayerCollider());
  EXPECT_TRUE(Param("Play"));
  Step();
  EXPECT_FALSE(volume);
  EXPECT_FALSE(event);
}

TEST_F(ScriptingTest, ATextEventShowsItsTextOnTheCanvasForItsDuration) {
  // The template sits under the templates root, so a Label found under the canvas can only be the
  // copy that the event made.
  SceneObject& label = world.CreateObject("Label", world.Templates());
  label.AddComponent<Text>();
  TextEvent& event = EventAt<TextEvent>("Sign");
  event.textTemplate = &label;
  event.text = "Don't look back";
  event.delay = 1;
  event.duration = 3;
  event.OnEnter(PlayerCollider());
  // The text is due at 1 s and lasts 3 s, so it should go at 4 s. The checks fall at 0.9 s without
  // it, 1.1 s and 3.9 s with it, and 4.1 s without it again.
  Seconds(0.9f);
  EXPECT_EQ(Object("Canvas").Find("Label"), nullptr);
  Seconds(0.2f);
  SceneObject* shown = Object("Canvas").Find("Label");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Get<Text>()->text, "Don't look back");
  Seconds(2.8f);
  EXPECT_NE(Object("Canvas").Find("Label"), nullptr);
  Seconds(0.2f);
  EXPECT_EQ(Object("Canvas").Find("Label"), nullptr);
}

TEST_F(ScriptingTest, ATextEventFindsTheActiveCanvasAnywhereInTheScene) {
  // The first "Canvas" in the scene is inactive; the active one sits below another object.
  Object("Canvas").Activate(false);
  SceneObject& nested = world.CreateObject("Canvas", &world.CreateObject("Screens"));
  SceneObject& label = world.CreateObject("Label", world.Templates());
  label.AddComponent<Text>();
  TextEvent& event = EventAt<TextEvent>("Sign");
  event.textTemplate = &label;
  event.text = "Behind you";
  event.OnEnter(PlayerCollider());
  Step();
  // Find is called on the nested canvas itself, and the last check below makes sure that the
  // inactive canvas got no copy.
  SceneObject* shown = nested.Find("Label");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Get<Text>()->text, "Behind you");
  EXPECT_EQ(Object("Canvas").Find("Label"), nullptr);
}

TEST_F(ScriptingTest, APhysicsEventPushesItsBodyOnceAfterTheDelay) {
  PhysicsEvent& event = EventAt<PhysicsEvent>("Crate", {20, -50, 0});
  event.object().AddComponent<BoxCollider>();
  auto* body = event.object().AddComponent<RigidBody>();
  // Without gravity the push is the only thing here meant to give the body speed, so a z velocity
  // of exactly 0 before the delay is a fair check.
  body->SetGravity(false);
  // Source to target runs along positive z, so the push must show as a positive z velocity. The
  // checks at 1.4 s and 1.6 s bracket the delay of 1.5.
  event.source = {20, -50, 0};
  event.target = {20, -50, 10};
  event.power = 5;
  event.delay = 1.5f;
  event.OnEnter(PlayerCollider());
  Seconds(1.4f);
  EXPECT_FLOAT_EQ(body->Velocity().z, 0);
  Seconds(0.2f);
  EXPECT_GT(body->Velocity().z, 0);
  EXPECT_TRUE(event.triggered);
  EXPECT_EQ(event.object().Get<PhysicsEvent>(), &event) << "it stays, inert";
}

}  // namespace
}  // namespace gloam::game
