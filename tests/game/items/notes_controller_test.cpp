/*
 * Drives the notes screen of the game scene: opening and closing it, unlocking pictures, and
 * dragging the strip by touch or mouse. A drag sets a target, newPos, and the strip glides towards
 * it over the following frames, so the tests check target and position separately. All of this
 * happens with the time scale at 0, since the open screen stops the clock.
 */
#include <string>

#include "game/items/NotesController.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game {
namespace {

using testing::GameSceneTest;

// The game scene's notes screen, open; the screen is 1280 pixels wide.
class NotesControllerTest : public GameSceneTest {
 protected:
  // The frame must come before Notes(), which dereferences the instance the loaded scene provides.
  void SetUp() override {
    GameSceneTest::SetUp();
    Step();
    Notes().Open();
  }
  NotesController& Notes() { return *NotesController::instance; }
  Transform& Strip() { return Notes().notesUnlocked->transform(); }
  // Sets position and target together; with an old target left in newPos the strip would start
  // gliding away before the drag.
  void PlaceStrip(float x) {
    Strip().SetLocalPosition({x, 0, 0});
    Notes().newPos = {x, 0, 0};
  }
  void TouchAt(const char* phase, float x) {
    Input(std::string(R"({"touch": {"id": 1, "phase": ")") + phase + R"(", "position": [)" +
          std::to_string(x) + ", 360]}}");
  }
  void MouseAt(float x, bool pressed) {
    Input(R"({"mouse": {"position": [)" + std::to_string(x) + R"(, 360], "left": )" +
          (pressed ? "true" : "false") + "}}");
  }
};

TEST_F(NotesControllerTest, InitHidesTheScreenAndUnlockNoteCountsAndShowsThePicture) {
  // SetUp left the time scale at 0; closing puts it back to 1 before the new load.
  Notes().Close();
  world.LoadScene(kGameFixture);
  Step();
  EXPECT_FALSE(Notes().object().Active());
  EXPECT_EQ(Notes().notesFound, 0);
  NotesController::UnlockNote(3);
  NotesController::UnlockNote(9);
  EXPECT_EQ(Notes().notesFound, 2);
  const auto& pictures = Notes().notesUnlocked->Children();
  ASSERT_EQ(pictures.size(), 10u);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    EXPECT_EQ(pictures[i]->Active(), i == 3 || i == 9) << i;
}

TEST_F(NotesControllerTest, OpenAndCloseStopAndRestartTheClock) {
  EXPECT_TRUE(Notes().object().Active());
  EXPECT_EQ(world.clock().scale, 0);
  const float before = world.clock().sceneTime;
  Seconds(1);
  EXPECT_EQ(world.clock().sceneTime, before);
  Notes().Close();
  EXPECT_FALSE(Notes().object().Active());
  EXPECT_EQ(world.clock().scale, 1);
}

// The strip moves 1.6 units per pixel: 640 pixels to the left give -1024. Results are clamped, so
// -300 + 2048 stops at 0, and -2000 - 2048 stops at kLeftmost.
TEST_F(NotesControllerTest, ATouchDragMovesTheStripTargetWithinItsLimits) {
  const struct {
    const char* name;
    float stripAt, from, to, target;
  } cases[] = {
      {"half a viewport to the left", -300, 640, 0, -300 - 1024},
      {"right past the first note", -300, 0, 1280, 0},
      {"left past the last note", -2000, 1280, 0, NotesController::kLeftmost},
      {"a quarter to the right", -1000, 320, 640, -1000 + 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceStrip(c.stripAt);
    TouchAt("began", c.from);
    Step();
    EXPECT_EQ(Strip().LocalPosition().x, c.stripAt);
    TouchAt("moved", c.to);
    Step();
    EXPECT_NEAR(Notes().newPos.x, c.target, 0.01f);
    // One frame's glide: a tenth of the way, though the time scale is 0.
    EXPECT_NEAR(Strip().LocalPosition().x, c.stripAt + (c.target - c.stripAt) * 0.1f, 0.01f);
    EXPECT_EQ(Notes().notesLocked->transform().Position(), Strip().Position());
    TouchAt("ended", c.to);
    Step();
  }
  // Each frame leaves nine tenths of the distance, so after 150 frames practically nothing of it
  // remains. The target holds after the finger is lifted.
  Step(150);
  EXPECT_NEAR(Strip().LocalPosition().x, -1000 + 512, 0.1f);
}

TEST_F(NotesControllerTest, WithoutATouchscreenTheMouseDragsUntilReleased) {
  PlaceStrip(-500);
  MouseAt(640, false);
  Step();
  MouseAt(640, true);
  Step();
  EXPECT_TRUE(Notes().canMoveNotes);
  MouseAt(0, true);
  Step();
  EXPECT_NEAR(Notes().newPos.x, -500 - 1024, 0.01f);
  MouseAt(320, false);  // the release frame still follows the pointer
  Step();
  EXPECT_FALSE(Notes().canMoveNotes);
  // The drag is measured from the press, not from the last frame: 320 pixels left of 640 gives
  // -512 from the strip's place at the press, -500, although the strip has glided since.
  EXPECT_NEAR(Notes().newPos.x, -500 - 512, 0.01f);
  MouseAt(1280, false);
  Step();
  EXPECT_NEAR(Notes().newPos.x, -500 - 512, 0.01f);

  // Once a touchscreen is there, the mouse no longer drags.
  TouchAt("began", 640);
  TouchAt("ended", 640);
  Step(2);
  const float target = Notes().newPos.x;
  MouseAt(1280, true);
  Step();
  MouseAt(0, true);
  Step();
  EXPECT_EQ(Notes().newPos.x, target);
  EXPECT_FALSE(Notes().canMoveNotes);
}

}  // namespace
}  // namespace gloam::game
