/*
 * Drives the player controller in a loaded level by feeding scripted gamepad and keyboard input,
 * stepping fixed frames and reading the controller's look angles, the transforms and the static
 * control flags. Pitch is kept in lookY and shown on the camera, yaw in lookX and shown on the
 * body, so several tests compare a field with its transform. Input stays in force until a later
 * Input call changes it, which is why tests release sticks and buttons explicitly.
 */
#include "engine/reflect/field_traits.h"
#include "game/input/GameInput.h"
#include "game/movement/PlayerController.h"

#include "engine/level.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

constexpr float kDt = 1.0f / 60;

// The test level with its player rig, driven through the real input path.
class PlayerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content::SetRoot(GLOAM_SOURCE_DIR "/content");
    world.SetSceneSource(&loader);
    world.LoadScene("testLevel");
    player = PlayerController::localPlayer.get();
    ASSERT_NE(player, nullptr);
    Step(5);
  }
  void Input(const char* step) {
    // A failed ASSERT here returns from Input alone; the test that called it goes on, already
    // marked as failed.
    ASSERT_TRUE(ApplyScriptInput(world.Get<InputSystem>(), Json::parse(step)));
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kDt);
  }
  // Connects a gamepad and presses a button, which switches the HUD to gamepad mode: the touch
  // area hides and the right stick turns the view.
  void UseGamepad() {
    Input(R"({"gamepad": {"id": 0, "connect": true, "buttons": {"buttonEast": true}}})");
    Step();
    Input(R"({"gamepad": {"id": 0, "buttons": {"buttonEast": false}}})");
    Step();
  }
  // Average speed over half a second. The two frames before the first reading let the input take
  // effect, and the 30 measured ones last 0.5 s, so walking at 2 covers a distance of 1. The input
  // is still held when this returns.
  float Speed(const char* input) {
    Input(input);
    Step(2);
    const Vec3 before = player->transform().Position();
    Step(30);
    return glm::length(player->transform().Position() - before) / (30 * kDt);
  }
  World world;
  LevelLoader loader;
  PlayerController* player = nullptr;
};

TEST_F(PlayerControllerTest, PitchStopsAtTheLimits) {
  UseGamepad();
  Input(R"({"gamepad": {"id": 0, "rightStick": [0, -1]}})");
  Step(60);
  EXPECT_FLOAT_EQ(player->lookY, 89);
  EXPECT_NEAR(player->camera->transform().LocalEulerAngles().x, 89, 1e-3f);
  Input(R"({"gamepad": {"id": 0, "rightStick": [0, 1]}})");
  Step(60);
  EXPECT_FLOAT_EQ(player->lookY, -89);
  Input(R"({"gamepad": {"id": 0, "rightStick": [1, 0]}})");
  Step(1);
  EXPECT_NEAR(player->lookX, 1.25f * 5, 1e-4f);
  EXPECT_NEAR(player->transform().LocalEulerAngles().y, 6.25f, 1e-3f);
}

TEST_F(PlayerControllerTest, EveryPushThatIsNotNothingWalksAtMoveSpeed) {
  Input(R"({"gamepad": {"id": 0, "connect": true}})");
  const float full = Speed(R"({"gamepad": {"id": 0, "leftStick": [0, 1]}})");
  const float half = Speed(R"({"gamepad": {"id": 0, "leftStick": [0, 0.5]}})");
  // Lets go of the stick so that it cannot add to the keys. Two keys of equal weight would give
  // 2.83 if the direction were not brought to unit length.
  Input(R"({"gamepad": {"id": 0, "leftStick": [0, 0]}})");
  const float diagonal = Speed(R"({"keyboard": {"w": true, "d": true}})");
  EXPECT_NEAR(full, 2, 0.01f);
  EXPECT_NEAR(half, 2, 0.01f);
  EXPECT_NEAR(diagonal, 2, 0.01f);
  // The mover's velocity holds the walk as well as the fall of the same frame.
  const Vec3 velocity = player->characterController->Velocity();
  EXPECT_NEAR(glm::length(Vec2(velocity.x, velocity.z)), 2, 0.01f);
}

TEST_F(PlayerControllerTest, WithMovementLockedThePlayerStillFallsAndLands) {
  PlayerController::canMove = false;
  player->transform().SetPosition({0, 3, 0});
  Input(R"({"keyboard": {"w": true}})");
  Step(20);
  // After a third of a second the body must be between start and floor, which shows a gradual fall
  // and not a jump to the ground.
  EXPECT_LT(player->transform().Position().y, 3);
  EXPECT_GT(player->transform().Position().y, 0.1f);
  Step(60);
  EXPECT_NEAR(player->transform().Position().y, 0, 0.05f);
  // W has been held all along, so an unchanged z is what proves the lock.
  EXPECT_NEAR(player->transform().Position().z, 0, 1e-4f);
  EXPECT_TRUE(player->isGrounded);
}

TEST_F(PlayerControllerTest, LookGatheredDuringACameraAnimationShowsWhenItEnds) {
  Animator& animator = *player->cameraAnimator;
  animator.SetController(AnimatorControllerRef::Inline(Json::parse(R"({"layers": [{
      "name": "Base Layer", "states": [{"name": "Default"}, {"name": "Shake"}]}]})")));
  animator.Play("Shake");
  UseGamepad();
  Input(R"({"gamepad": {"id": 0, "rightStick": [1, 0]}})");
  Step(10);
  // Ten frames at 6.25° each are added to lookX while the animator is in "Shake", yet the body
  // keeps its yaw until "Default" plays again.
  EXPECT_NEAR(player->lookX, 62.5f, 1e-3f);
  EXPECT_NEAR(player->transform().LocalEulerAngles().y, 0, 1e-3f);  // the view has not moved
  animator.Play("Default");
  Input(R"({"gamepad": {"id": 0, "rightStick": [0, 0]}})");
  Step(2);
  EXPECT_NEAR(player->transform().LocalEulerAngles().y, 62.5f, 1e-3f);
}

TEST_F(PlayerControllerTest, YawTweensTurnTheLongWayAndPitchTweensPassTheLimit) {
  player->lookX = 725;
  // DOCameraY turns about the Y axis and so drives lookX. 725 is the same heading as 5, but the
  // tween covers the full difference of 715 instead of the 5° short way. Linear easing makes the
  // midpoint computable: 725 - 357.5 = 367.5.
  PlayerController::DOCameraY(player, 10, 1).SetEase(Ease::Linear);
  EXPECT_TRUE(player->animatingCamera);
  Step(30);
  EXPECT_NEAR(player->lookX, 725 - 715 * 0.5f, 1.0f);  // still more than a full turn to go
  Step(31);
  EXPECT_FLOAT_EQ(player->lookX, 10);
  EXPECT_FALSE(player->animatingCamera);

  PlayerController::DOCameraX(player, 120, 0.5f);
  Step(29);
  EXPECT_GT(player->lookY, 119);
  // Forward z is cos(pitch) times cos(yaw): near pitch 120 and yaw 10 that is about -0.49, while a
  // pitch held at 89 would keep it positive.
  EXPECT_LT(player->camera->transform().Forward().z, -0.4f);  // tipped over, past straight down
  Step(1);  // the tween ends; in the same frame's look step the limit applies, without input
  EXPECT_FALSE(player->animatingCamera);
  EXPECT_FLOAT_EQ(player->lookY, 89);
}

TEST_F(PlayerControllerTest, LookingAtAPointTakesHalfTheDurationAndHandsTheYawBack) {
  SceneObject& mark = world.CreateObject("Mark");
  mark.transform().SetPosition({5, 1.6f, 5});  // 45° to the right, level with the eyes
  PlayerController::DoLookCamera(player, &mark, 2);
  EXPECT_TRUE(player->animatingLookAt);
  // Half of the duration of 2 is 1 s, or 60 frames: at 59 the swing still runs, at 61 it is over.
  Step(59);
  EXPECT_TRUE(player->animatingLookAt);
  Step(2);
  EXPECT_FALSE(player->animatingLookAt);
  EXPECT_FALSE(player->animatingCamera);
  EXPECT_NEAR(player->lookX, 45, 0.01f);
  EXPECT_NEAR(player->lookY, 0, 0.01f);
  EXPECT_NEAR(player->transform().LocalEulerAngles().y, 45, 0.01f);
  EXPECT_NEAR(glm::dot(player->camera->transform().Forward(), glm::normalize(Vec3(1, 0, 1))), 1, 1e-4f);
}

TEST_F(PlayerControllerTest, DestroyingTheControllerTwiceIsHarmless) {
  // Taken before the controller goes, because the object itself outlives it and is asked for the
  // component afterwards.
  SceneObject& body = player->object();
  PlayerController::DestroyController();
  PlayerController::DestroyController();
  Step();
  EXPECT_EQ(body.Get<PlayerController>(), nullptr);
  EXPECT_FALSE(PlayerController::localPlayer);
  // From here on no controller exists: destroying does nothing, the setter is ignored and the
  // getter answers 0.
  PlayerController::DestroyController();
  PlayerController::SetCameraY(30);
  EXPECT_EQ(PlayerController::GetCameraY(), 0);
  Step();
}

}  // namespace
}  // namespace gloam::game
