// The camera event: the turn or look-at, the zoom and its return, control taken and given back.
#include "engine/anim.h"
#include "engine/render.h"
#include "game/movement/PlayerController.h"
#include "game/scripting/CameraEvent.h"
#include "game/survival/BatteryBar.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

class CameraEventTest : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    Seconds(kFlashLightOn);  // the player has control and the flashlight
    event = &EventAt<CameraEvent>("Look");
  }
  float FieldOfView() { return Camera::Viewer()->FieldOfView(); }
  PlayerController& Controller() { return *PlayerController::localPlayer; }
  void Fire() { event->OnEnter(PlayerCollider()); }

  // A Ref tests false once its event has been removed, which is how the tests see a one-shot event
  // go.
  Ref<CameraEvent> event;
};

// The zoom splits the duration of 3 into thirds: one second in from 65 to 40, one second held, one
// second back. Halfway through either move the field of view is (65 + 40) / 2 = 52.5.
TEST_F(CameraEventTest, AZoomGoesInHoldsAndComesBackWhileControlIsAway) {
  event->fieldOfView = 40;
  event->duration = 3;
  event->targetX = 20;
  event->targetY = 90;
  event->isLocal = false;
  // Focus is switched on first so that the event has something to switch off.
  BatteryBar::instance->OnFocusClick();
  ASSERT_TRUE(BatteryBar::instance->isFocus);
  Fire();
  Step();
  EXPECT_FALSE(BatteryBar::instance->isFocus) << "focus is switched off";
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_FALSE(PlayerController::canLook);
  EXPECT_FALSE(BatteryBar::hasControl);
  const struct {
    float at;  // seconds after firing
    float fieldOfView;
  } zoom[] = {{0.5f, 52.5f}, {1.0f, 40}, {1.5f, 40}, {2.0f, 40}, {2.5f, 52.5f}, {3.0f, 65}};
  // One frame has already run in Step(), so the first wait is shortened by it and the later ones
  // do not drift from the table.
  float elapsed = kDt;
  for (const auto& z : zoom) {
    Seconds(z.at - elapsed);
    elapsed = z.at;
    EXPECT_NEAR(FieldOfView(), z.fieldOfView, 0.5f) << "at " << z.at << " s";
  }
  EXPECT_NEAR(Controller().lookY, 20, 0.01f);
  EXPECT_NEAR(Controller().lookX, 90, 0.01f) << "isLocal false: the yaw as given";
  EXPECT_FALSE(PlayerController::canMove) << "until 3.1 s";
  // Brings the time to 3.15 s, just past the return of control at 3.1 s.
  Seconds(0.15f);
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_TRUE(PlayerController::canLook);
  EXPECT_TRUE(BatteryBar::hasControl);
  EXPECT_FALSE(BatteryBar::instance->isFocus) << "focus stays off";
  EXPECT_FALSE(event) << "a one-shot event goes with GiveControl";
}

// The play step waits 1 s, the turn runs from 1 s to 3 s, and the return of control counts the
// delay once more: 1 + 1 + 2 + 0.1 = 4.1 s. The checks at 4.0 s and 4.2 s stand on either side of
// that.
TEST_F(CameraEventTest, ADelayCountsTwiceBeforeControlComesBack) {
  event->delay = 1;
  event->duration = 2;
  event->targetY = 90;  // isLocal: the yaw ends at -87
  Fire();
  Seconds(0.9f);
  EXPECT_TRUE(PlayerController::canLook) << "the play step waits the delay";
  Seconds(0.2f);
  EXPECT_FALSE(PlayerController::canLook);
  Seconds(2);
  EXPECT_NEAR(Controller().lookX, -87, 0.01f);
  EXPECT_NEAR(Camera::Viewer()->FieldOfView(), 65, 1e-4f) << "65 means no zoom";
  Seconds(0.9f);  // 4.0 s after firing
  EXPECT_FALSE(PlayerController::canLook);
  EXPECT_TRUE(event);
  Seconds(0.2f);
  EXPECT_TRUE(PlayerController::canLook);
  EXPECT_FALSE(event);
}

TEST_F(CameraEventTest, ALookAtHoldsTheCameraAnimatorOffUntilControlComesBack) {
  SceneObject& thing = world.CreateObject("Thing");
  // Level with the eyes and straight along x from the player, so the expected view is (1, 0, 0)
  // with pitch 0; a targetX of 60 that was used by mistake would show in lookY.
  thing.transform().SetPosition(Object("Player").transform().Position() + Vec3(5, 1.6f, 0));
  event->lookTo = &thing;
  event->targetX = 60;  // not used with lookTo
  event->duration = 2;
  Animator& animator = *Camera::Viewer()->object().Get<Animator>();
  Fire();
  Step();
  EXPECT_FALSE(animator.Enabled());
  Seconds(1.1f);  // the swing takes half the duration
  const Transform& view = Camera::Viewer()->transform();
  EXPECT_NEAR(glm::dot(view.Forward(), Vec3(1, 0, 0)), 1, 1e-3f) << "it faces the thing";
  EXPECT_NEAR(Controller().lookY, 0, 0.05f);
  EXPECT_FALSE(animator.Enabled());
  // About 2.12 s after firing, so control is back and the animator runs again.
  Seconds(1);
  EXPECT_TRUE(animator.Enabled());
  EXPECT_TRUE(PlayerController::canLook);
}

TEST_F(CameraEventTest, WhatControlComesBackFollowsRegiveControlAndRegiveLook) {
  const struct { bool regiveControl, regiveLook; } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "regiveControl " << c.regiveControl << ", regiveLook " << c.regiveLook);
    // A new event for each row, as a one-shot event is gone once it has handed control back.
    Ref<CameraEvent> camera = &EventAt<CameraEvent>("Look again");
    camera->regiveControl = c.regiveControl;
    camera->regiveLook = c.regiveLook;
    camera->OnEnter(PlayerCollider());
    Seconds(1.2f);
    EXPECT_EQ(PlayerController::canMove, c.regiveControl);
    EXPECT_EQ(PlayerController::canLook, c.regiveLook);
    // The battery bar's control goes with regiveLook, not with regiveControl.
    EXPECT_EQ(BatteryBar::hasControl, c.regiveLook);
    // Gives back what this row withheld, so the next one starts with full control.
    PlayerController::canMove = PlayerController::canLook = BatteryBar::hasControl = true;
  }
}

}  // namespace
}  // namespace gloam::game
