// The shipped game scene on phones whose screen has a part the system covers: every control of
// the head-up display, the note offer, the notes screen, the pause menu and the end and death
// screens lies inside the safe area; only whole-screen backgrounds reach under the notch.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui.h"
#include "game/flow/Player.h"
#include "game/items/NotesController.h"
#include "game/menu/PauseMenu.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game {
namespace {

class SafeAreaTest : public testing::GameSceneTest {
 protected:
  const char* FirstScene() const override { return GLOAM_SOURCE_DIR "/content/scenes/gameScene.json"; }

  // Every drawn element but the whole-screen backgrounds and the notes strip (which scrolls
  // past the screen's edges) within the safe area of `screen`; `what` names the state.
  void ExpectControlsInside(const Screen& screen, const std::string& what) {
    SCOPED_TRACE(what);
    const ScreenInsets& in = screen.safeArea;
    const Rectangle safe{{in.left, in.bottom},
                         {static_cast<float>(screen.width) - in.left - in.right,
                          static_cast<float>(screen.height) - in.bottom - in.top}};
    int checked = 0;
    for (Graphic* graphic : world.Get<UiSystem>().DrawOrder()) {
      const SceneObject& element = graphic->object();
      if (!element.Live()) continue;
      const UIRect* rect = element.Get<UIRect>();
      if (rect && rect->wholeScreen) continue;
      bool scrolls = false;
      for (const SceneObject* up = &element; up; up = up->Parent())
        scrolls = scrolls || up->Name() == "NotesUnlocked" || up->Name() == "NotesLocked";
      if (scrolls) continue;
      const Rectangle drawn = PlacementOf(element).ScreenRectangle();
      if (drawn.size.x <= 0 || drawn.size.y <= 0) continue;
      ++checked;
      EXPECT_TRUE(drawn.min.x >= safe.min.x - 0.5f && drawn.min.y >= safe.min.y - 0.5f &&
                  drawn.max().x <= safe.max().x + 0.5f && drawn.max().y <= safe.max().y + 0.5f)
          << element.Path() << " at (" << drawn.min.x << ", " << drawn.min.y << ")-(" << drawn.max().x
          << ", " << drawn.max().y << ")";
    }
    EXPECT_GT(checked, 0);
  }
};

TEST_F(SafeAreaTest, EveryControlOfEveryScreenStaysInsideTheSafeArea) {
  // An upright phone with a notch at the top, and the same phone turned with it on the left.
  const Screen screens[] = {{1080, 2400, {0, 90, 0, 0}}, {2400, 1080, {90, 0, 0, 40}}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    world.screen() = screen;
    if (world.clock().sceneTime < kFlashLightOn) Seconds(kFlashLightOn + 0.2f);
    Step();
    ExpectControlsInside(screen, "head-up display");
    NotesController::UnlockNote(0);
    Step();
    ExpectControlsInside(screen, "note offered");
    NotesController::instance->Open();
    Step();
    ExpectControlsInside(screen, "notes screen, reading view");
    NotesController::instance->Close();
    PauseMenu& menu = *Object("PauseCanvas/PauseMenu").Get<PauseMenu>();
    menu.Open();
    Step();
    ExpectControlsInside(screen, "pause menu");
    menu.Resume();
    Step();
  }
  // The layout follows the screen at once: both screens are checked in one state.
  Player::Kill(true);
  Seconds(10);
  ASSERT_TRUE(Object("Canvas/RestartButton").Live());
  for (const Screen& screen : screens) {
    world.screen() = screen;
    ExpectControlsInside(screen, "death screen");
  }
  Object("Canvas/DeadImage").Activate(false);
  Object("Canvas/RestartButton").Activate(false);
  Object("Canvas/EndScreen").Activate(true);
  Step();
  for (const Screen& screen : screens) {
    world.screen() = screen;
    ExpectControlsInside(screen, "end screen");
  }
}

}  // namespace
}  // namespace gloam::game
