// The two scripted events of the survival meters through the shared trigger pattern, and their
// effects.
#include <functional>

#include "game/scripting/ActivityEvent.h"
#include "game/scripting/FearAddEvent.h"
#include "game/survival/FearBar.h"
#include "game/survival/FearEvent.h"
#include "game/survival/Haunting.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

using testing::ScriptingTest;

// Both events go through the same steps, so each case supplies only how to place its event and how
// to see its effect. A gates the tap target, and B is the mark the event leaves when it plays.
TEST_F(ScriptingTest, TheNewEventsArmATapTargetGatedByItsRequirementsAndPlayOnceAfterTheDelay) {
  SceneObject& thing = world.CreateObject("Thing");
  const struct {
    const char* name;
    std::function<ScriptedEvent&()> place;
    std::function<bool()> played;
  } cases[] = {
      {"ActivityEvent",
       [&]() -> ScriptedEvent& {
         thing.Activate(false);
         ActivityEvent& event = EventAt<ActivityEvent>("Activity");
         event.target = &thing;
         return event;
       },
       [&] { return thing.Active(); }},
      {"FearAddEvent",
       [&]() -> ScriptedEvent& {
         // The amount is static, so it is reset before use. One play gives exactly 0.25, which a
         // float holds without rounding, and a second play would give 0.5 and fail the comparison.
         FearBar::ammount = 0;
         FearAddEvent& event = EventAt<FearAddEvent>("Fear");
         event.fearAdd = 0.25f;
         return event;
       },
       [] { return FearBar::ammount == 0.25f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Requirements::SetDone("A", false);
    Requirements::SetDone("B", false);
    Ref<ScriptedEvent> event = &c.place();
    Ref<BoxCollider> volume = event->object().Get<BoxCollider>();
    SceneObject& box = world.CreateObject("Box");
    Ref<EventTargetTap> tap = box.AddComponent<EventTargetTap>();
    tap->eventTarget = &event->object();
    tap->requirements = {"A"};
    event->tapObject = tap;
    event->delay = 1;
    event->finishReqs = {"B"};

    event->OnEnter(PlayerCollider());
    EXPECT_FALSE(tap->isEnabled) << "A is not done";
    Requirements::SetDone("A", true);
    // Requirements are looked at on entry, so marking A done while the player is inside is not
    // enough; the player has to leave and come in again.
    event->OnLeave(PlayerCollider());
    event->OnEnter(PlayerCollider());
    EXPECT_TRUE(tap->isEnabled);
    tap->Tap();
    tap->Tap();  // fired already
    Step();
    EXPECT_FALSE(volume);
    EXPECT_FALSE(tap);
    // With the frame above, the checks fall just past 0.9 s and 1.1 s after the tap, on either
    // side of the delay of 1.
    Seconds(0.9f);
    EXPECT_FALSE(c.played());
    EXPECT_FALSE(Requirements::IsDone("B"));
    Seconds(0.2f);
    EXPECT_TRUE(c.played()) << "once";
    EXPECT_TRUE(Requirements::IsDone("B"));
    EXPECT_FALSE(event);
  }
}

TEST_F(ScriptingTest, AnActivityEventStartsTheHauntingOfItsTargetWhateverStateItGives) {
  for (bool state : {true, false}) {
    SCOPED_TRACE(state);
    SceneObject& ghost = world.CreateObject("Ghost");
    Haunting& haunting = *ghost.AddComponent<Haunting>();
    // Switched off first, so that finding it on afterwards can only be the event's work.
    haunting.isActive = false;
    ActivityEvent& event = EventAt<ActivityEvent>("Activity");
    event.target = &ghost;
    event.targetState = state;
    event.OnEnter(PlayerCollider());
    // No frame is run before these checks: without a delay the event plays inside OnEnter.
    EXPECT_EQ(ghost.Active(), state);
    EXPECT_TRUE(haunting.isActive);
    EXPECT_EQ(haunting.target.get(), &Object("Player"));
    EXPECT_FALSE(haunting.fearEvent);
    Step();
  }
}

}  // namespace
}  // namespace gloam::game
