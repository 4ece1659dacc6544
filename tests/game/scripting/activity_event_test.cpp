/*
 * Checks an event that switches a target object on or off when the player enters, marks its
 * requirements done and may switch off its own object. One test runs a table of field
 * combinations; the other follows a retriggerable event through being switched off, switched on
 * and fired again.
 */
#include "game/scripting/ActivityEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

using testing::ScriptingTest;

TEST_F(ScriptingTest, AnActivityEventGivesItsTargetTheStateAndCanSwitchItselfOff) {
  const struct {
    const char* name;
    bool hasTarget, targetState, disableSelf;
    bool targetActiveAfter, selfActiveAfter;
  } cases[] = {
      {"show", true, true, false, true, true},
      {"hide", true, false, false, false, true},
      {"hide and switch itself off", true, false, true, false, false},
      {"no target, switch itself off", false, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& thing = world.CreateObject("Thing");
    // Starts opposite to targetState, so the change can be seen; in the row without a target it
    // must stay inactive.
    thing.Activate(!c.targetState);
    ActivityEvent& event = EventAt<ActivityEvent>("Door");
    if (c.hasTarget) event.target = &thing;
    event.targetState = c.targetState;
    event.disableSelf = c.disableSelf;
    event.finishReqs = {"A"};
    // "A" is shared by all rows and would still be done from the row before.
    Requirements::SetDone("A", false);
    event.OnEnter(PlayerCollider());
    EXPECT_TRUE(Requirements::IsDone("A"));
    EXPECT_EQ(thing.Active(), c.targetActiveAfter);
    EXPECT_EQ(event.object().Active(), c.selfActiveAfter);
    Step();
  }
}

TEST_F(ScriptingTest, ARetriggerableActivityEventThatSwitchesItselfOffWaitsToBeSwitchedOn) {
  SceneObject& thing = world.CreateObject("Thing");
  Ref<ActivityEvent> event = &EventAt<ActivityEvent>("Lamp");
  event->target = &thing;
  event->targetState = false;
  event->disableSelf = true;
  event->retrigger = true;
  event->OnEnter(PlayerCollider());
  Step();
  ASSERT_FALSE(event->Live());
  // Undoes the first firing, so that only a second one can leave the thing inactive.
  thing.Activate(true);
  event->object().Activate(true);
  event->OnEnter(PlayerCollider());
  Step();
  EXPECT_FALSE(thing.Active()) << "it fired again once switched back on";
  EXPECT_TRUE(event);
}

}  // namespace
}  // namespace gloam::game
