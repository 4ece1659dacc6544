/*
 * Feeds scripted keyboard and gamepad input into a world and reads the results back through
 * GameInput's static accessors. The fixture loads the input map before each test, and each Feed
 * applies one input step and runs one frame, so edge results such as TapDown can be checked frame
 * by frame. The last test does without the fixture because it must hold controls down before the
 * map is loaded.
 */
#include "engine/reflect/field_traits.h"
#include "game/input/GameInput.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

class GameInputTest : public ::testing::Test {
 protected:
  void SetUp() override { GameInput::Load(world); }
  // One playtest input step, then one frame so that the input step of the frame applies it.
  void Feed(const char* step) {
    // A failed assertion leaves only this helper, so the frame is skipped but the calling test
    // goes on.
    ASSERT_TRUE(ApplyScriptInput(world.Get<InputSystem>(), Json::parse(step)));
    world.Frame(1.0f / 60);
  }
  void ExpectVec(const Vec2& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-5f);
    EXPECT_NEAR(actual.y, y, 1e-5f);
  }
  World world;
};

// Two keys give a diagonal of length 1, not 1.41. The stick is halved, so full travel gives 0.5.
// Half travel gives 0.234375, which is half of 0.46875: the dead zone has already taken a little
// off the 0.5.
TEST_F(GameInputTest, MoveCombinesKeysAndTheScaledStick) {
  Feed(R"({"keyboard": {"w": true, "d": true}})");
  ExpectVec(GameInput::Move(), std::sqrt(0.5f), std::sqrt(0.5f));
  // The keys are let go first so that the stick's value is measured alone.
  Feed(R"({"keyboard": {"w": false, "d": false}})");
  Feed(R"({"gamepad": {"id": 0, "connect": true, "leftStick": [0, 1]}})");
  ExpectVec(GameInput::Move(), 0, 0.5f);
  Feed(R"({"gamepad": {"id": 0, "leftStick": [0, 0.5]}})");
  ExpectVec(GameInput::Move(), 0, 0.234375f);
  Feed(R"({"gamepad": {"id": 0, "leftStick": [0, 0.1]}})");  // inside the dead zone
  ExpectVec(GameInput::Move(), 0, 0);
}

// TapDown is true just in the frame the pull reaches its threshold, which lies above 0.4 and at
// most at 0.5. Tap needs a deeper pull, and by then TapDown is over.
TEST_F(GameInputTest, AHalfPulledTriggerIsATapDownButNotAFullTap) {
  Feed(R"({"gamepad": {"id": 0, "connect": true, "rightTrigger": 0.4}})");
  EXPECT_FALSE(GameInput::TapDown());
  Feed(R"({"gamepad": {"id": 0, "rightTrigger": 0.5}})");
  EXPECT_TRUE(GameInput::TapDown());
  EXPECT_FALSE(GameInput::Tap());
  Feed(R"({"gamepad": {"id": 0, "rightTrigger": 1}})");
  EXPECT_FALSE(GameInput::TapDown());
  EXPECT_TRUE(GameInput::Tap());
  Feed(R"({"gamepad": {"id": 0, "rightTrigger": 0}})");
  EXPECT_TRUE(GameInput::TapRelease());
}

TEST_F(GameInputTest, TheRightStickDrivesLookOnlyWhileThePadIsPhysicalAndTheAreaHidden) {
  SceneObject& area = world.CreateObject("TouchArea");
  GameInput::touchpadArea = area.AddComponent<UIRect>();
  Feed(R"({"gamepad": {"id": 0, "connect": true, "rightStick": [1, 0]}})");
  GameInput::look = {0.3f, 0.1f};
  ExpectVec(GameInput::Look(), 0.3f, 0.1f);  // the touch area is shown: the pad's value stands
  area.Activate(false);
  ExpectVec(GameInput::Look(), 1.25f, 0);
  // Reading twice gives the same value: the scaling to 1.25 must not build up from call to call.
  ExpectVec(GameInput::Look(), 1.25f, 0);
  Feed(R"({"gamepad": {"id": 0, "rightStick": [0.05, 0]}})");
  ExpectVec(GameInput::Look(), 0, 0);
  // With only the on-screen stick's virtual pad left, the stored value is returned untouched.
  Feed(R"({"gamepad": {"id": 0, "disconnect": true}})");
  world.Get<InputSystem>().WriteOnScreenControl("<Gamepad>/leftStick", {0, 1});
  world.Frame(1.0f / 60);
  GameInput::look = {0.7f, 0.2f};
  ExpectVec(GameInput::Look(), 0.7f, 0.2f);
}

// A button or trigger already held when the map loads is no new press, so it fires nothing. Move
// reports the present state, so the held key counts at once.
TEST(GameInputLoad, ControlsHeldWhileTheMapIsEnabledCountOnlyForValues) {
  World world;
  InputSystem& input = world.Get<InputSystem>();
  ASSERT_TRUE(ApplyScriptInput(input, Json::parse(
      R"({"gamepad": {"id": 0, "connect": true, "buttons": {"buttonSouth": true}, "rightTrigger": 1}})")));
  ASSERT_TRUE(ApplyScriptInput(input, Json::parse(R"({"keyboard": {"w": true}})")));
  world.Frame(1.0f / 60);
  GameInput::Load(world);
  world.Frame(1.0f / 60);
  EXPECT_FALSE(GameInput::Flashlight());
  EXPECT_FALSE(GameInput::TapDown());
  EXPECT_NEAR(GameInput::Move().y, 1, 1e-5f);
  EXPECT_TRUE(input.touchTracking());
}

}  // namespace
}  // namespace gloam::game
