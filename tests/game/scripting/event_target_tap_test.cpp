/*
 * Checks a tap target that passes taps on to the events of another object once it is armed.
 * EnableTap arms it and shows the icon if its requirements are done, Tap relays and hides the
 * icon, and DisableTap disarms. The fixture detects a relayed tap by the requirement that the
 * event marks.
 */
#include "game/scripting/EventTargetTap.h"
#include "game/scripting/TrackEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

// A retriggerable track event behind the tap target: every relayed tap marks "A" again.
class EventTargetTapTest : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    event = &EventAt<TrackEvent>("Event");
    event->retrigger = true;
    event->finishReqs = {"A"};
    icon = &world.CreateObject("Icon");
    icon->Activate(false);
    tap = world.CreateObject("Lever").AddComponent<EventTargetTap>();
    tap->eventTarget = &event->object();
    tap->tapIcon = icon;
  }
  // Reads and clears the mark, so each call answers only for the taps since the previous one.
  bool Relayed() {
    const bool relayed = Requirements::IsDone("A");
    Requirements::SetDone("A", false);
    return relayed;
  }
  TrackEvent* event = nullptr;
  SceneObject* icon = nullptr;
  EventTargetTap* tap = nullptr;
};

TEST_F(EventTargetTapTest, ArmsOnlyWhenEveryRequirementIsDone) {
  // "B" is done but "Missing" is never set, so one open requirement is enough to keep the target
  // disarmed.
  tap->requirements = {"B", "Missing"};
  Requirements::SetDone("B", true);
  tap->EnableTap();
  EXPECT_FALSE(tap->isEnabled);
  EXPECT_FALSE(icon->Active());
  tap->Tap();
  EXPECT_FALSE(Relayed()) << "a disarmed target relays nothing";

  tap->requirements = {"B"};
  tap->EnableTap();
  EXPECT_TRUE(tap->isEnabled);
  EXPECT_TRUE(icon->Active());
  Requirements::SetDone("B", false);
  EXPECT_TRUE(tap->isEnabled) << "only DisableTap disarms";
  tap->DisableTap();
  EXPECT_FALSE(tap->isEnabled);
  EXPECT_FALSE(icon->Active());
}

TEST_F(EventTargetTapTest, AnArmedTargetRelaysEveryTapAndHidesItsIcon) {
  // With no requirements listed, the target arms at once.
  tap->EnableTap();
  tap->Tap();
  EXPECT_TRUE(Relayed());
  EXPECT_FALSE(icon->Active());
  Step();
  tap->Tap();
  EXPECT_TRUE(Relayed());
  // Only the icon went away; the target stays armed after its taps.
  EXPECT_TRUE(tap->isEnabled);
}

TEST_F(EventTargetTapTest, EveryEventOnTheTargetFires) {
  TrackEvent* second = event->object().AddComponent<TrackEvent>();
  second->finishReqs = {"B"};
  tap->EnableTap();
  tap->Tap();
  EXPECT_TRUE(Requirements::IsDone("A"));
  EXPECT_TRUE(Requirements::IsDone("B"));
}

}  // namespace
}  // namespace gloam::game
