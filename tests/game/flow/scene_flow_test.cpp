/*
 * Drives the real scenes through whole flows: start scene to game scene, death and restart, the
 * end screen, and the save manager that outlives scene loads. Steps run frame by frame because a
 * requested load takes effect only in a later frame, so the tests check state after an exact
 * number of steps. Static state such as Player::instance, SaveManager::instance and
 * PlayerController::canMove is shared between scenes, and much of what is checked is which of it
 * resets on a load and which survives.
 */
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/flow/EndScreenController.h"
#include "game/flow/SaveManager.h"
#include "game/items/NotesController.h"
#include "game/movement/PlayerController.h"
#include "game/survival/BatteryBar.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game {
namespace {

using testing::GameSceneTest;

class SceneFlowTest : public GameSceneTest {
 protected:
  const char* FirstScene() const override { return "startScene"; }
  // Walks every object in the world, so a duplicate counts wherever it lives. An object adds at
  // most one.
  int SaveManagers() {
    int count = 0;
    for (SceneObject* o : world.AllObjects()) count += o->Get<SaveManager>() != nullptr;
    return count;
  }
};

// The first frame swaps the scenes; the player instance is checked only after a second one.
TEST_F(SceneFlowTest, TheStartSceneLoadsTheGameScene) {
  EXPECT_EQ(world.ActiveScene().Name(), "startScene");
  Step();
  EXPECT_EQ(world.ActiveScene().Name(), "gameScene");
  Step();
  EXPECT_TRUE(Player::instance);
  EXPECT_FALSE(PlayerController::canMove);
}

TEST_F(SceneFlowTest, TheRestartButtonBeginsAFreshRun) {
  Step(2);
  Seconds(kFlashLightOn + 0.5f);
  NotesController::UnlockNote(2);
  // The id is copied now, so the later comparison never has to reach through the first player.
  const ObjectId firstPlayer = Player::instance->Id();
  Player::Kill(true);
  Seconds(9.6f);
  ASSERT_TRUE(Object("Canvas/RestartButton").Active());

  Touch(1, 640, 180);  // the restart button's middle
  Step(2);
  EXPECT_EQ(world.ActiveScene().Name(), "startScene");
  Step(2);
  EXPECT_EQ(world.ActiveScene().Name(), "gameScene");
  EXPECT_NE(Player::instance->Id(), firstPlayer);
  EXPECT_FALSE(Object("Canvas/RestartButton").Active());
  EXPECT_FALSE(Object("Canvas/DeadImage").Active());
  EXPECT_EQ(NotesController::instance->notesFound, 0);
  EXPECT_FALSE(Object("Canvas/NotesScreen/NotesUnlocked/Note2").Active());
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_TRUE(PlayerController::localPlayer);
  // Class-wide permission outlives the scene; the new bar starts unfocused.
  EXPECT_TRUE(BatteryBar::hasControl);
  EXPECT_FALSE(BatteryBar::instance->isFocus);
  // The scene clock starts over with the new scene: without that it would still hold the more than
  // ten seconds played before the restart.
  EXPECT_LT(world.clock().sceneTime, 0.1f);
}

TEST_F(SceneFlowTest, OneSaveManagerStaysAcrossReloads) {
  Step(2);
  const Ref<SaveManager> first = SaveManager::instance;
  ASSERT_TRUE(first);
  EXPECT_EQ(&first->object().GetScene(), &world.KeptAlive());
  for (int reload = 0; reload < 2; ++reload) {
    world.LoadScene("gameScene");
    Step();
    EXPECT_EQ(SaveManager::instance, first);
    EXPECT_EQ(SaveManagers(), 1);
    // The newcomer goes with its object: the path reaches the kept-alive one.
    EXPECT_EQ(world.Find("SaveManager"), &first->object());
  }
}

// Runs three presses because from the second load on, a SaveManager is already kept alive when the
// scene brings its own. The button's handler must still reach a live one each time.
TEST_F(SceneFlowTest, TheEndScreensAgainButtonWorksAfterEveryRestart) {
  Step(2);
  for (int press = 0; press < 3; ++press) {
    world.LoadScene(kGameFixture);  // as after a restart: the scene brings a SaveManager along
    Step();
    Object("Canvas/EndScreen").Activate(true);
    Step();
    Invoke(Object("Canvas/EndScreen/AgainButton").Get<Button>()->onClick);
    Step();
    EXPECT_EQ(world.ActiveScene().Name(), "startScene") << "press " << press;
  }
}

TEST_F(SceneFlowTest, SaveManagerLoadDropsItsColliderAndGoesBackToTheStart) {
  Step(2);
  SaveManager& save = *SaveManager::instance;
  save.Load();
  Step();
  EXPECT_EQ(save.object().Get<Collider>(), nullptr);
  EXPECT_EQ(world.ActiveScene().Name(), "startScene");
  Step();
  EXPECT_EQ(world.ActiveScene().Name(), "gameScene");
  // Compares addresses: the manager that asked for the load is the same object after both scene
  // changes.
  EXPECT_EQ(SaveManager::instance.get(), &save);
}

// Seconds are cut, not rounded, so 0.9 shows 00:00. Minutes wrap at the hour: 3725 s is 62 min 5 s
// and reads 02:05.
TEST_F(SceneFlowTest, TheEndScreenShowsTheTimeAndTheNotesOutOfTen) {
  const struct {
    float sceneTime;
    int notes;
    const char* time;
    const char* count;
  } cases[] = {
      {75.4f, 3, "Time: 01:15", "Notes: 3/10"},
      {3725, 0, "Time: 02:05", "Notes: 0/10"},
      {0.9f, 10, "Time: 00:00", "Notes: 10/10"},
  };
  for (const auto& c : cases) {
    // A fresh scene per case puts the note count back to zero; otherwise the 3 notes of the first
    // case would carry into the second.
    world.LoadScene("gameScene");
    Step();
    for (int i = 0; i < c.notes; ++i) NotesController::UnlockNote(i);
    world.clock().sceneTime = c.sceneTime - kDt;  // the next frame adds one step
    Object("Canvas/EndScreen").Activate(true);
    Step();
    EXPECT_EQ(Object("Canvas/EndScreen/TimeTook").Get<Text>()->text, c.time);
    EXPECT_EQ(Object("Canvas/EndScreen/NoteTook").Get<Text>()->text, c.count);
  }
}

// Opening the notes stops the scene clock, so 1.5 s and 1 s of play give 00:02. Counting the 10 s
// spent reading would give 00:12.
TEST_F(SceneFlowTest, TimeInTheNotesScreenIsNotOnTheEndScreen) {
  Step(2);
  NotesController& notes = *NotesController::instance;
  Seconds(1.5f);
  notes.Open();
  Seconds(10);
  notes.Close();
  Seconds(1);
  Object("Canvas/EndScreen").Activate(true);
  Step();
  EXPECT_EQ(Object("Canvas/EndScreen/TimeTook").Get<Text>()->text, "Time: 00:02");
}

}  // namespace
}  // namespace gloam::game
