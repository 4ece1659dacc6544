/*
 * Calls a kill event's enter and leave hooks directly, advances frames, and checks who dies, what
 * is removed and what is marked done. The fixture gives each test one event with a trigger volume,
 * a second collider on the same object, and a registry entry named Fell that the event marks when
 * it plays. The tests run a frame before they look for removed components through a Ref, which
 * reads false once its component is gone.
 */
#include "game/movement/PlayerController.h"
#include "game/scripting/KillEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

// A kill volume placed in the real game scene, entered by calling the trigger hooks with the
// player's own collider (or a stranger's); physics entry itself is the playtests' business.
class KillEventTest : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    event = &EventAt<KillEvent>("Pit");
    // Fetched before the second box is added, while the volume is the object's only BoxCollider,
    // so the lookup cannot return the wrong one.
    volume = event->object().Get<BoxCollider>();
    solid = event->object().AddComponent<BoxCollider>();
    event->finishReqs = {"Fell"};
    // A name that is not listed is never added by SetDone, so without this entry IsDone("Fell")
    // would stay false whatever the event did.
    registry->list.push_back({"Fell", false});
    SceneObject& stranger = world.CreateObject("Stranger");
    stranger.transform().SetPosition({0, -80, 0});
    strangerCollider = stranger.AddComponent<BoxCollider>();
  }
  bool PlayerAlive() { return static_cast<bool>(PlayerController::localPlayer); }
  bool DeathScreenShown() { return Object("Canvas/DeadImage").Active(); }

  Ref<BoxCollider> volume;
  Ref<BoxCollider> solid;
  Ref<KillEvent> event;
  BoxCollider* strangerCollider = nullptr;
};

TEST_F(KillEventTest, ThePlayerEnteringKillsAtOnceAndTheDeathScreenFollows) {
  event->OnEnter(PlayerCollider());
  EXPECT_TRUE(event->triggered);
  EXPECT_TRUE(Requirements::IsDone("Fell"));
  Step();
  EXPECT_FALSE(PlayerAlive());
  EXPECT_FALSE(volume) << "the trigger volume goes";
  EXPECT_TRUE(solid) << "other colliders stay";
  EXPECT_TRUE(event) << "a kill event stays, inert";
  // With the frame above, this stops a little past 2.4 s after the kill and the next wait a little
  // past 2.6 s, which brackets the default delay of the death screen.
  Seconds(2.4f);
  EXPECT_FALSE(DeathScreenShown());
  Seconds(0.2f);
  EXPECT_TRUE(DeathScreenShown());
}

TEST_F(KillEventTest, OtherCollidersChangeNothing) {
  event->OnEnter(*strangerCollider);
  event->OnLeave(*strangerCollider);
  Step();
  EXPECT_FALSE(event->triggered);
  EXPECT_TRUE(volume);
  EXPECT_TRUE(PlayerAlive());
  EXPECT_FALSE(Requirements::IsDone("Fell"));
}

TEST_F(KillEventTest, ADelayedKillWaitsWithItsVolumeAlreadyGone) {
  event->delay = 2;
  event->OnEnter(PlayerCollider());
  Step();
  EXPECT_FALSE(volume);
  EXPECT_TRUE(PlayerAlive());
  EXPECT_FALSE(Requirements::IsDone("Fell"));
  Seconds(1.9f);
  EXPECT_TRUE(PlayerAlive());
  Seconds(0.2f);
  EXPECT_FALSE(PlayerAlive());
  EXPECT_TRUE(Requirements::IsDone("Fell"));
  EXPECT_TRUE(event);
}

TEST_F(KillEventTest, ItFiresOnlyOnce) {
  event->doKill = false;  // keep the player alive so a second play would show
  event->TriggerEvent();
  // The call above has already marked Fell, so the mark is cleared here and only a second play
  // could set it again.
  Requirements::SetDone("Fell", false);
  event->OnEnter(PlayerCollider());
  world.Deliver(event->object(), "TriggerEvent");
  Step();
  EXPECT_FALSE(Requirements::IsDone("Fell"));
}

TEST_F(KillEventTest, ACustomAnimationPlaysWithOrWithoutTheKill) {
  const struct {
    bool doKill;
    bool playDeathAnim;
    bool diesAndShowsTheScreen;
  } cases[] = {{false, true, false}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doKill ? "doKill" : "no kill");
    // Each case needs a living player and an event that has not fired. The options are set after
    // SetUp because it replaces the event.
    TearDown();
    SetUp();
    event->doKill = c.doKill;
    event->playDeathAnim = c.playDeathAnim;
    event->customDeathAnim = "DieAnim1";
    event->deathScreenDelay = 1;
    event->TriggerEvent();
    Step();
    EXPECT_EQ(ThePlayer().cameraAnimator->GetCurrentState(0).name, "DieAnim1");
    EXPECT_EQ(PlayerAlive(), !c.diesAndShowsTheScreen);
    Seconds(1.1f);
    EXPECT_EQ(DeathScreenShown(), c.diesAndShowsTheScreen);
  }
}

TEST_F(KillEventTest, WithATapTargetEntryOnlyArmsAndTheTapFires) {
  SceneObject& lever = world.CreateObject("Lever");
  SceneObject& icon = world.CreateObject("Icon");
  icon.Activate(false);
  Ref<EventTargetTap> tap = lever.AddComponent<EventTargetTap>();
  tap->eventTarget = &event->object();
  tap->tapIcon = &icon;
  tap->requirements = {"B"};
  // Arming looks at the tap's own requirements on entry, so B has to be done before OnEnter is
  // called.
  Requirements::SetDone("B", true);
  event->tapObject = tap;

  event->OnEnter(PlayerCollider());
  EXPECT_TRUE(tap->isEnabled);
  EXPECT_TRUE(icon.Active());
  EXPECT_FALSE(event->triggered);
  event->OnLeave(PlayerCollider());
  EXPECT_FALSE(tap->isEnabled);
  EXPECT_FALSE(icon.Active());
  tap->Tap();
  EXPECT_FALSE(event->triggered) << "a disarmed target relays nothing";

  // The tap on the disarmed target did not use up the event, so a new entry can arm it again.
  event->OnEnter(PlayerCollider());
  tap->Tap();
  EXPECT_TRUE(event->triggered);
  EXPECT_FALSE(icon.Active());
  Step();
  EXPECT_FALSE(PlayerAlive());
  EXPECT_FALSE(tap) << "the one-shot event removes its tap target";
  EXPECT_FALSE(volume);
}

}  // namespace
}  // namespace gloam::game
