/*
 * Checks the player's timelines from getting up to the restart button, on the game fixture with a
 * fixed 60 frames a second. The tests call the static entry points of Player (Kill, HauntBig,
 * PlayAnim, ShowDeathScreenDelay), let game time pass, and then read the shared state these
 * change: the control flags, the battery bar, the camera's animator and the HUD objects. Waits add
 * up from the scene's load, so a test's expected survival time follows from the sum of its earlier
 * waits.
 */
#include "game/flow/Player.h"

#include <cmath>

#include "game/items/NotesController.h"
#include "game/movement/PlayerController.h"
#include "game/survival/BatteryBar.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game {
namespace {

using testing::GameSceneTest;

class PlayerTest : public GameSceneTest {
 protected:
  void SetUp() override {
    // The base loads the scene, so it has to run before the first step.
    GameSceneTest::SetUp();
    Step();  // the player's first frame starts the introduction
  }
  std::string SurvivalText() { return ThePlayer().youSurvivedFor->text; }
  AnimatorStateInfo CameraState() { return ThePlayer().cameraAnimator->GetCurrentState(0); }
};

TEST_F(PlayerTest, TheIntroductionHandsOverControlAndThenTheFlashlight) {
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_FALSE(PlayerController::canLook);
  EXPECT_TRUE(ThePlayer().playerSource->IsPlaying());  // the get-up sound
  EXPECT_TRUE(Object("Player/StartLight").Active());
  EXPECT_FALSE(Object("Canvas/NotesScreen").Active());
  EXPECT_EQ(NotesController::instance.get(), Object("Canvas/NotesScreen").Get<NotesController>());

  // The checks bracket each handover: 8.1 s is just before control comes at 8.2 s, 8.3 s just
  // after it, and 8.9 s just after the flashlight's 8.8 s.
  Seconds(kIntroduction - 0.1f);
  EXPECT_FALSE(PlayerController::canMove);
  Seconds(0.2f);
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_TRUE(PlayerController::canLook);
  EXPECT_FALSE(Object("Player/StartLight").Active());
  EXPECT_FALSE(Object("Player/CameraPivot/Main Camera/FlashLight").Active());
  EXPECT_FALSE(BatteryBar::hasControl);
  Seconds(0.6f);
  EXPECT_TRUE(Object("Player/CameraPivot/Main Camera/FlashLight").Active());
  EXPECT_TRUE(BatteryBar::hasControl);
}

TEST_F(PlayerTest, DeathScreenAndRestartButtonFollowTheirTimelines) {
  const struct {
    const char* name;
    bool playDeathAnim;
    float screenDelay;  // the caller's ShowDeathScreenDelay, negative for none
    float deathScreen;  // seconds after the kill, negative for never
    float restartButton;
  } cases[] = {
      {"Kill(true)", true, -1, 2.5f, 9.5f},
      {"Kill(false) + ShowDeathScreenDelay(3)", false, 3, 3, 10},
      {"Kill(false) alone", false, -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A death takes the controller off the player, so each case starts from a newly loaded scene,
    // and at 9 s the introduction's calls are over.
    world.LoadScene(kGameFixture);
    Seconds(kFlashLightOn + 0.2f);
    const double killedAt = world.clock().time;
    Player::Kill(c.playDeathAnim);
    if (c.screenDelay >= 0) Player::ShowDeathScreenDelay(c.screenDelay);
    EXPECT_EQ(CameraState().name.rfind("DieAnim", 0) == 0, c.playDeathAnim) << CameraState().name;

    // The helper counts from its own call, which comes right after the kill, so its answer is the
    // delay since the kill. A negative answer means that the screen did not show within 12 s.
    const float screen = SecondsUntilActive("Canvas/DeadImage", 12);
    if (c.deathScreen < 0) {
      EXPECT_LT(screen, 0);
      EXPECT_LT(SecondsUntilActive("Canvas/RestartButton", 10), 0);
      continue;
    }
    EXPECT_NEAR(screen, c.deathScreen, kDt * 1.5f);
    EXPECT_FALSE(Object("Canvas/RestartButton").Active());
    SecondsUntilActive("Canvas/RestartButton", 10);
    // Measured from the kill and not from the helper's answer, which would count from the death
    // screen. In both timelines the button follows the screen by 7 s: 2.5 + 7 = 9.5 and 3 + 7 =
    // 10.
    EXPECT_NEAR(world.clock().time - killedAt, c.restartButton, kDt * 1.5f);
  }
}

TEST_F(PlayerTest, AKillTakesControlLevelsTheViewAndWritesTheSurvivalTime) {
  Seconds(9.5f);
  PlayerController& controller = *PlayerController::localPlayer;
  controller.lookX = 30;
  controller.lookY = 40;  // looking down
  Step();
  BatteryBar::instance->OnFocusClick();
  ASSERT_TRUE(BatteryBar::instance->isFocus);

  Player::Kill(false);
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_FALSE(PlayerController::canLook);
  EXPECT_FALSE(BatteryBar::instance->isFocus);
  EXPECT_EQ(SurvivalText(), "You survived for:\n\n00:09");
  // The flags and the text change within the call itself, while the controller's removal is looked
  // for after a frame.
  Step();
  EXPECT_FALSE(PlayerController::localPlayer);
  EXPECT_EQ(Object("Player").Get<PlayerController>(), nullptr);
  Seconds(0.4f);
  const Vec3 view = Object("Player/CameraPivot").transform().EulerAngles();
  // The remainder folds a full turn onto zero, so a pitch of 359.995 degrees counts as -0.005. The
  // pitch of 40 must be levelled out, while the heading of 30 is kept.
  EXPECT_NEAR(std::remainder(view.x, 360.0f), 0, 0.01f);
  EXPECT_NEAR(view.y, 30, 0.01f);
  EXPECT_NEAR(std::remainder(view.z, 360.0f), 0, 0.01f);
  EXPECT_EQ(CameraState().name, "Default");  // with false the caller plays its own animation
}

TEST_F(PlayerTest, HauntBigTurnsTheViewOntoWhatCaughtThePlayerWhoDiesAMomentLater) {
  Seconds(9.5f);
  BatteryBar::instance->OnFocusClick();
  SceneObject& monster = world.CreateObject("Monster");
  monster.transform().SetPosition(Object("Player").transform().Position() + Vec3(3, 0, -4));

  Player::HauntBig(&monster);
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_FALSE(PlayerController::canLook);
  EXPECT_FALSE(BatteryBar::instance->isFocus);
  EXPECT_TRUE(ThePlayer().playAnim);
  Seconds(0.6f);
  const Transform& pivot = Object("Player/CameraPivot").transform();
  // The view is aimed at a point 1.7 above the monster's origin, not at its feet. A dot product
  // above 0.9999 allows an error of about 0.8 degrees.
  const Vec3 face = monster.transform().Position() + Vec3(0, 1.7f, 0) - pivot.Position();
  EXPECT_GT(glm::dot(pivot.Forward(), glm::normalize(face)), 0.9999f);
  EXPECT_NE(Object("Player").Get<PlayerController>(), nullptr) << "still alive at 0.6 s";
  Seconds(0.1f);
  EXPECT_EQ(Object("Player").Get<PlayerController>(), nullptr) << "dead at 0.7 s";
  EXPECT_NE(CameraState().name, "Default") << "with the death animation";
  Seconds(2.5f);
  EXPECT_TRUE(Object("Canvas/DeadImage").Active());
}

TEST_F(PlayerTest, TheNotesScreenStopsTheSurvivalTimeAndThePendingCalls) {
  auto& notes = *Object("Canvas/NotesScreen").Get<NotesController>();
  Seconds(2);
  notes.Open();
  Seconds(10);
  EXPECT_FALSE(PlayerController::canMove);  // "StartGame" waits with the clock
  notes.Close();
  // Two seconds had passed before the screen opened and its ten do not count, so this wait brings
  // the game's time to 8.3 s, just past the handover. With one more second the survival text reads
  // 00:09; had the clock run on, it would read 00:19.
  Seconds(kIntroduction - 2 + 0.1f);
  EXPECT_TRUE(PlayerController::canMove);
  Seconds(1);
  Player::Kill(true);
  EXPECT_EQ(SurvivalText(), "You survived for:\n\n00:09");
}

TEST_F(PlayerTest, ADeathDuringTheIntroductionLeavesThePlayerFrozen) {
  Seconds(2);
  Player::Kill(true);
  // The key is held down from here on, so a player who still had a controller would walk once
  // canMove turns true, and the position compared at the end would differ.
  Input(R"({"keyboard": {"w": true}})");
  const Vec3 position = Object("Player").transform().Position();
  Seconds(kFlashLightOn - 2 + 0.2f);
  // The introduction's calls still run and hand everything over, to a player without controller.
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_TRUE(PlayerController::canLook);
  EXPECT_TRUE(BatteryBar::hasControl);
  EXPECT_TRUE(Object("Player/CameraPivot/Main Camera/FlashLight").Active());
  EXPECT_FALSE(PlayerController::localPlayer);
  EXPECT_EQ(Object("Player").transform().Position(), position);
}

TEST_F(PlayerTest, ASecondKillRunsTheSequenceAgain) {
  Seconds(9);
  Player::Kill(true);
  const double firstKill = world.clock().time;
  // Long enough for the death sound to end, but short of the 2.5 s at which the first kill shows
  // its screen, so the second kill overlaps the first one's pending calls.
  Seconds(1.5f);
  ASSERT_FALSE(ThePlayer().playerSource->IsPlaying());  // the death sound is over

  Player::Kill(true);
  EXPECT_TRUE(ThePlayer().playerSource->IsPlaying());
  EXPECT_EQ(SurvivalText(), "You survived for:\n\n00:10");
  EXPECT_FLOAT_EQ(CameraState().normalizedTime, 0);
  Step();  // removing the removed controller again is harmless

  SecondsUntilActive("Canvas/DeadImage", 3);
  // The first kill's call is not cancelled: the screen comes 2.5 s after that kill, only 1 s after
  // the second.
  EXPECT_NEAR(world.clock().time - firstKill, 2.5, kDt * 1.5);
  EXPECT_TRUE(ThePlayer().IsScheduled("ShowDeathScreen"));  // the second chain's
  EXPECT_TRUE(ThePlayer().IsScheduled("RestartGame"));
}

TEST_F(PlayerTest, EachDeathAnimationPlaysAboutHalfTheTime) {
  int first = 0;
  constexpr int kDeaths = 400;
  // No frame runs between the kills, so the state read is the one the kill has just started. With
  // even odds 200 of 400 are expected with a standard deviation of 10, so the limits of 160 and
  // 240 lie four deviations out and a chance failure is very rare.
  for (int i = 0; i < kDeaths; ++i) {
    Player::Kill(true);
    const std::string state = CameraState().fullName;
    ASSERT_TRUE(state == "Base Layer.DieAnim0" || state == "Base Layer.DieAnim1") << state;
    first += state == "Base Layer.DieAnim0";
  }
  EXPECT_GT(first, kDeaths * 2 / 5);
  EXPECT_LT(first, kDeaths * 3 / 5);
}

TEST_F(PlayerTest, PlayAnimRestartsAStateThatIsPlaying) {
  Player::PlayAnim("DieAnim1");
  Seconds(0.6f);
  EXPECT_GT(CameraState().normalizedTime, 0.3f);
  // Asking for the state that is already playing must set it back to its start, not let it run on.
  Player::PlayAnim("DieAnim1");
  EXPECT_EQ(CameraState().fullName, "Base Layer.DieAnim1");
  EXPECT_FLOAT_EQ(CameraState().normalizedTime, 0);
}

TEST_F(PlayerTest, TheDeathAnimationsDropAndTiltTheCamera) {
  const Transform& camera = Object("Player/CameraPivot/Main Camera").transform();
  for (const char* state : {"DieAnim0", "DieAnim1"}) {
    SCOPED_TRACE(state);
    Player::PlayAnim(state);
    Seconds(2);
    EXPECT_LT(camera.Position().y, 0.4f);  // the eyes end near the floor
    // The angle of the whole local rotation, about whatever axis, so the camera may tip to either
    // side.
    EXPECT_GT(glm::degrees(glm::angle(camera.LocalRotation())), 45);
  }
}

}  // namespace
}  // namespace gloam::game
