// The moving event: position and rotation tweens, the player carried and locked, End and onEnd.
#include "engine/core.h"
#include "engine/reflect/field_traits.h"
#include "game/movement/PlayerController.h"
#include "game/scripting/MovingEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

// Places each MovingEvent far below the level and fires it by calling OnEnter. Targets are objects
// made here, the event's own object or the player, and the moves are followed by reading
// transforms as time passes.
class MovingEventTest : public testing::ScriptingTest {
 protected:
  // A plain object to move and a counter that onEnd calls (the object's Activate toggled off).
  SceneObject& Crate(const Vec3& position, const Vec3& rotation = {0, 0, 0}) {
    SceneObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition(position);
    crate.transform().SetEulerAngles(rotation);
    return crate;
  }
  // The list holds one action that delivers Activate with the given flag, so the lamp's active
  // state shows whether the list has run. A new object is active, which is why the tests pass
  // false.
  EndActions Switches(SceneObject& lamp, bool on) {
    return {EndAction{&lamp, nullptr, "Activate", std::make_shared<const Json>(on)}};
  }
};

TEST_F(MovingEventTest, ADelayedMoveRaisesEndAsItStartsAndGoesThen) {
  SceneObject& crate = Crate({0, 0, 0});
  SceneObject& lamp = world.CreateObject("Lamp");
  Ref<MovingEvent> event = &EventAt<MovingEvent>("Mover");
  event->target = &crate;
  event->delay = 1;
  event->duration = 2;
  event->targetPos = {4, 0, 0};
  event->doRotation = false;
  event->onEnd = Switches(lamp, false);
  Step();
  event->OnEnter(PlayerCollider());
  // With delay 1 the move and End come at 2 s. At 1.9 s nothing has changed; at 2.1 s the tween is
  // about 0.1 s into its 2 s, so x is still below 1; at 4.1 s it has finished at 4.
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(crate.transform().Position().x, 0);
  EXPECT_TRUE(lamp.Active());
  EXPECT_TRUE(event);
  Seconds(0.2f);
  EXPECT_FALSE(lamp.Active()) << "End comes at twice the delay, as the move starts";
  EXPECT_FALSE(event) << "and takes the one-shot event with it";
  EXPECT_LT(crate.transform().Position().x, 1);
  Seconds(2);
  EXPECT_FLOAT_EQ(crate.transform().Position().x, 4) << "the tween outlives the event";
}

TEST_F(MovingEventTest, ATurnTakesTheShortWayAndAnUnsetTargetIsTheEventsOwnObject) {
  Ref<MovingEvent> event = &EventAt<MovingEvent>("Turner");
  SceneObject& self = event->object();
  self.transform().SetEulerAngles({0, 10, 0});
  // From 10 to 350 the plain difference is 340 degrees, but the short way is 20 degrees back
  // through 0, ending at -10.
  event->targetRot = {0, 350, 0};
  event->doPosition = false;
  event->duration = 1;
  const Vec3 start = self.transform().Position();
  Step();
  event->OnEnter(PlayerCollider());
  float turned = 0;
  float last = 10;
  for (int frame = 0; frame < 70; ++frame) {
    Step();
    const float yaw = self.transform().EulerAngles().y;
    // The end angle is the same whichever way the turn goes, so the path length is summed frame by
    // frame. DeltaAngle keeps the wrap from 0 to 359 a step of 1 degree, not 359.
    turned += std::abs(DeltaAngle(last, yaw));
    last = yaw;
  }
  EXPECT_NEAR(DeltaAngle(0, last), -10, 0.01f);
  EXPECT_NEAR(turned, 20, 0.1f) << "20 degrees, not 340";
  EXPECT_EQ(self.transform().Position(), start) << "doPosition false";
}

TEST_F(MovingEventTest, ThePlayerIsCarriedAndLockedOnlyWithTakeControl) {
  Seconds(kFlashLightOn);
  SceneObject& player = Object("Player");
  const Vec3 from = player.transform().Position();
  // The case without control has to come first: canMove and canLook are static and nothing in this
  // test sets them back, so a lock from the other case would carry over.
  const struct {
    bool takeControl;
    bool locked;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.takeControl ? "takeControl" : "no takeControl");
    MovingEvent& event = EventAt<MovingEvent>("Lift");
    event.target = &player;
    event.takeControl = c.takeControl;
    event.doRotation = false;
    event.targetPos = from + Vec3(0, 0, 1);
    event.OnEnter(PlayerCollider());
    Seconds(1.5f);
    EXPECT_NEAR(player.transform().Position().z, from.z + 1, 0.05f);
    EXPECT_EQ(PlayerController::canMove, !c.locked);
    EXPECT_EQ(PlayerController::canLook, !c.locked);
    // The target is fixed at one unit from the start, so without this reset the next case would
    // begin already there and its position check would prove nothing.
    player.transform().SetPosition(from);
  }
}

TEST_F(MovingEventTest, ATurnOfThePlayerIsALevelDataWarningForItsControllerKeepsTheHeading) {
  for (const bool doRotation : {false, true}) {
    SCOPED_TRACE(doRotation ? "doRotation" : "no doRotation");
    // Emptied for each pass, so that a warning logged in one cannot count in the other.
    world.log().Clear();
    MovingEvent& event = EventAt<MovingEvent>("Lift");
    event.target = &Object("Player");
    event.doRotation = doRotation;
    // The event is never entered; a frame alone brings the warning.
    Step();
    EXPECT_EQ(world.log().Contains("warning: Lift: MovingEvent turns \"Player\""), doRotation);
  }
}

TEST_F(MovingEventTest, ARetriggerableMoveStartsAgainFromThePresentPoseAndEndsEachTime) {
  SceneObject& crate = Crate({0, 0, 0});
  SceneObject& lamp = world.CreateObject("Lamp");
  MovingEvent& event = EventAt<MovingEvent>("Mover");
  event.target = &crate;
  event.retrigger = true;
  event.duration = 1;
  event.targetPos = {2, 0, 0};
  event.onEnd = Switches(lamp, false);
  Step();
  event.OnEnter(PlayerCollider());
  Seconds(1.1f);
  EXPECT_FALSE(lamp.Active());
  // Switched on again so that a second run of onEnd can be seen.
  lamp.Activate(true);
  // Puts the crate away from both the first start and the target, so the second move has a way to
  // go. Half a second into a move of 1 s it must lie strictly between -2 and 2.
  crate.transform().SetPosition({-2, 0, 0});
  event.OnEnter(PlayerCollider());
  Seconds(0.5f);
  EXPECT_GT(crate.transform().Position().x, -2);
  EXPECT_LT(crate.transform().Position().x, 2);
  EXPECT_FALSE(lamp.Active()) << "onEnd is raised again";
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(crate.transform().Position().x, 2);
  EXPECT_TRUE(event.object().Get<BoxCollider>()) << "the volume stays";
}

}  // namespace
}  // namespace gloam::game
