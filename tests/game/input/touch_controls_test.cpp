#include "engine/reflect/field_traits.h"
#include "game/input/GameInput.h"
#include "game/input/OnScreenEnhancedJoystick.h"

#include "engine/level.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

Json Finger(int id, const char* phase, float x, float y) {
  return {{"id", id}, {"phase", phase}, {"position", {x, y}}};
}

// A head-up display of 800 × 600 pixels: the touch area is the right half of the screen, the
// stick's region the left half, and the stick's handle rests at (150, 150).
class TouchControls : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screen() = {800, 600};
    world.SetSceneSource(&loader);
    world.LoadScene(GLOAM_SOURCE_DIR "/tests/game/input/data/hud.json");
    handle = world.Find("Canvas/StickBase/Stick")->Get<UIRect>();
    Step();
  }
  void Step(const Json& input = nullptr) {
    if (!input.is_null()) {
      ASSERT_TRUE(ApplyScriptInput(world.Get<InputSystem>(), input));
    }
    world.Frame(1.0f / 60);
  }
  void Touch(int id, const char* phase, float x, float y) { Step({{"touch", Finger(id, phase, x, y)}}); }
  void ExpectVec(Vec2 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
  }
  // Presses the handle, then drags the finger by (dx, dy) pixels from the press.
  void PressAndDrag(float dx, float dy) {
    Touch(5, "began", 150, 150);
    Touch(5, "moved", 150 + dx, 150 + dy);
    Step();  // the written value reaches "Move" in the next frame's input step
  }
  World world;
  LevelLoader loader;
  UIRect* handle = nullptr;
};

TEST_F(TouchControls, FingersInTheAreaTurnTheViewAndAddUp) {
  Touch(1, "began", 600, 300);
  Touch(1, "moved", 610, 300);
  ExpectVec(GameInput::look, 0.5f, 0);
  Touch(1, "stationary", 610, 300);
  ExpectVec(GameInput::look, 0, 0);
  Step({{"touches", {Finger(2, "began", 500, 200)}}});
  Step({{"touches", {Finger(1, "moved", 620, 300), Finger(2, "moved", 510, 200)}}});
  ExpectVec(GameInput::look, 1.0f, 0);
}

TEST_F(TouchControls, OnlyTouchesInsideTheAreaAndOffTheFirstPixelRowCount) {
  Touch(1, "began", 300, 300);
  Touch(1, "moved", 390, 300);  // still outside (the stick's half)
  ExpectVec(GameInput::look, 0, 0);
  Touch(1, "moved", 410, 300);  // slid in: counts from the first frame inside
  ExpectVec(GameInput::look, 1.0f, 0);
  Touch(1, "ended", 410, 300);
  Step();
  Touch(3, "began", 600, 0);
  Touch(3, "moved", 610, 0);  // the bottom row of pixels
  ExpectVec(GameInput::look, 0, 0);
  Touch(4, "began", 799, 300);
  Touch(4, "moved", 799.5f, 300);  // the last column still counts
  ExpectVec(GameInput::look, 0.025f, 0);
}

TEST_F(TouchControls, NothingTurnsWhileTimeStandsStill) {
  Touch(1, "began", 600, 300);
  world.clock().scale = 0;
  Touch(1, "moved", 650, 300);
  ExpectVec(GameInput::look, 0, 0);
}

TEST(TouchPadMouse, WithoutATouchscreenAMouseDragInsideTheAreaTurns) {
  World world;
  world.screen() = {800, 600};
  LevelLoader loader;
  world.SetSceneSource(&loader);
  world.LoadScene(GLOAM_SOURCE_DIR "/tests/game/input/data/hud.json");
  auto feed = [&](const char* input) {
    ASSERT_TRUE(ApplyScriptInput(world.Get<InputSystem>(), Json::parse(input)));
    world.Frame(1.0f / 60);
  };
  feed(R"({"mouse": {"position": [600, 300], "left": true}})");
  feed(R"({"mouse": {"move": [-4, 2]}})");
  EXPECT_NEAR(GameInput::look.x, -0.2f, 1e-5f);
  EXPECT_NEAR(GameInput::look.y, 0.1f, 1e-5f);
  feed(R"({"mouse": {"left": false}})");
  EXPECT_EQ(GameInput::look, Vec2(0, 0));
  feed(R"({"mouse": {"position": [100, 300], "left": true}})");
  feed(R"({"mouse": {"move": [5, 0]}})");  // outside the area
  EXPECT_EQ(GameInput::look, Vec2(0, 0));
}

TEST_F(TouchControls, TheStickWritesItsTravelOverTheRangeIntoMove) {
  struct Case {
    float dx, dy;
    Vec2 handleTravel;
    Vec2 move;
  } cases[] = {
      {10, 0, {10, 0}, {0.234375f, 0}},
      {40, 0, {20, 0}, {0.5f, 0}},
      {2, 0, {2, 0}, {0, 0}},  // inside the dead zone: the handle moves, walking does not
      {30, 40, {12, 16}, {0.3f, 0.4f}},  // length 1 passes the dead zone whole; the binding halves it
  };
  for (const Case& c : cases) {
    PressAndDrag(c.dx, c.dy);
    ExpectVec(handle->offset, c.handleTravel.x, c.handleTravel.y);
    ExpectVec(GameInput::Move(), c.move.x, c.move.y);
    Touch(5, "ended", 150 + c.dx, 150 + c.dy);
    ExpectVec(handle->offset, 0, 0);
    Step();
    ExpectVec(GameInput::Move(), 0, 0);
  }
}

TEST_F(TouchControls, ThePressedStickFollowsTheLastTouchInItsRegionAndHoldsOutsideIt) {
  PressAndDrag(10, 0);
  Touch(5, "moved", 450, 150);  // left the region: the handle stays
  ExpectVec(handle->offset, 10, 0);
  // Two fingers in the region: the later one in the list drives the stick (clamped to the range).
  Step({{"touches", {Finger(5, "moved", 160, 150), Finger(6, "began", 100, 300)}}});
  ExpectVec(handle->offset, -20 / std::sqrt(10.0f), 60 / std::sqrt(10.0f));
  Touch(6, "moved", 0, 0);  // a touch exactly at (0, 0) counts as none: nothing moves
  ExpectVec(handle->offset, -20 / std::sqrt(10.0f), 60 / std::sqrt(10.0f));
}

}  // namespace
}  // namespace gloam::game
