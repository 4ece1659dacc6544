/*
 * Checks when the HUD swaps its touch controls for the gamepad crosshair and back. The fixture
 * builds a small HUD, hands its four objects to a GamepadManager and runs one frame, so each test
 * starts in touch mode. Every Step applies at most one scripted input and then runs a frame, which
 * lets the tests tell a change in the same frame from one a frame later.
 */
#include "engine/reflect/field_traits.h"
#include "game/input/GamepadManager.h"

#include "engine/input.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

class GamepadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.BeginBatch();
    manager = hud.AddComponent<GamepadManager>();
    manager->touchArea = &touchArea;
    manager->joystick = &joystick;
    manager->focusButton = &focusButton;
    manager->crosshair = &crosshair;
    world.EndBatch();
    Step();
  }
  // Without input it just runs a frame, for effects that arrive late.
  void Step(const char* input = nullptr) {
    if (input) {
      ASSERT_TRUE(ApplyScriptInput(world.Get<InputSystem>(), Json::parse(input)));
    }
    world.Frame(1.0f / 60);
  }
  // The crosshair is the opposite of the three touch objects, so a half-finished switch fails
  // here.
  void ExpectTouchMode(bool touch) {
    EXPECT_EQ(touchArea.Active(), touch);
    EXPECT_EQ(joystick.Active(), touch);
    EXPECT_EQ(focusButton.Active(), touch);
    EXPECT_EQ(crosshair.Active(), !touch);
  }
  // The declaration order matters: members are initialized from top to bottom, so the world must
  // exist before the objects it creates, and the HUD before its children.
  World world;
  SceneObject& hud = world.CreateObject("HUD");
  SceneObject& touchArea = world.CreateObject("TouchArea", &hud);
  SceneObject& joystick = world.CreateObject("Joystick", &hud);
  SceneObject& focusButton = world.CreateObject("FocusButton", &hud);
  SceneObject& crosshair = world.CreateObject("Crosshair", &hud);
  GamepadManager* manager = nullptr;
};

// Sticks, keys, touches and the on-screen stick's virtual pad all leave touch mode alone; the pad
// is connected throughout, so connecting is not enough either.
TEST_F(GamepadManagerTest, OnlyAButtonOfAPhysicalPadEntersGamepadMode) {
  ExpectTouchMode(true);
  Step(R"({"gamepad": {"id": 0, "connect": true, "leftStick": [1, 0], "rightStick": [0, 1]}})");
  Step(R"({"keyboard": {"w": true}})");
  Step(R"({"touch": {"id": 1, "phase": "began", "position": [10, 10]}})");
  world.Get<InputSystem>().WriteOnScreenControl("<Gamepad>/leftStick", {0, 1});
  Step();
  EXPECT_FALSE(manager->usingGamepad());
  ExpectTouchMode(true);
  Step(R"({"gamepad": {"id": 0, "buttons": {"buttonSouth": true}}})");
  EXPECT_TRUE(manager->usingGamepad());
  ExpectTouchMode(false);  // in the frame of the press
  Step(R"({"touch": {"id": 1, "phase": "ended", "position": [10, 10]}})");
  ExpectTouchMode(false);  // touching does not bring the touch controls back
}

TEST_F(GamepadManagerTest, ATriggerPullCountsAsAButtonPress) {
  Step(R"({"gamepad": {"id": 3, "connect": true}})");
  Step(R"({"gamepad": {"id": 3, "rightTrigger": 0.8}})");
  EXPECT_TRUE(manager->usingGamepad());
}

// Pad 1 never has a button pressed, yet it keeps the mode alive after pad 0, which started it, is
// gone. Only losing the last pad ends it.
TEST_F(GamepadManagerTest, ModeLastsWhileAnyGamepadIsCurrent) {
  Step(R"({"gamepad": {"id": 0, "connect": true, "buttons": {"start": true}}})");
  Step(R"({"gamepad": {"id": 1, "connect": true}})");
  Step(R"({"gamepad": {"id": 0, "disconnect": true}})");
  EXPECT_TRUE(manager->usingGamepad());
  ExpectTouchMode(false);
  Step(R"({"gamepad": {"id": 1, "disconnect": true}})");
  EXPECT_FALSE(manager->usingGamepad());  // at the end of that frame ...
  ExpectTouchMode(false);
  Step();
  ExpectTouchMode(true);  // ... and the objects follow in the next
}

// Something else may switch an object off; the manager sets it again in the next frame without any
// change of mode.
TEST_F(GamepadManagerTest, TheObjectsAreSetEveryFrame) {
  focusButton.Activate(false);
  Step();
  EXPECT_TRUE(focusButton.Active());
}

}  // namespace
}  // namespace gloam::game
