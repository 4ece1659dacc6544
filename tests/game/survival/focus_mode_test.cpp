/*
 * Switches the flashlight's focus through a gamepad, a touch button and direct calls in the
 * running game scene, then checks that the four places showing focus agree and whether the click
 * sounds. SetUp grants nothing itself: it waits until the scene has given control, then connects a
 * gamepad. The tests overwrite the static permission flag for each case, and run a frame between
 * an input and the check of its effect.
 */
#include "game/survival/BatteryBar.h"
#include "game/survival/Flashburn.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game {
namespace {

using testing::GameSceneTest;

// The game scene after the introduction: the flashlight is on and focus is permitted.
class FocusModeTest : public GameSceneTest {
 protected:
  // On screen this is (1130, 150), the position that the raw touch events further down spell out.
  static constexpr float kFocusButtonX = 1280 - 150, kFocusButtonY = 150;

  void SetUp() override {
    GameSceneTest::SetUp();
    Seconds(kFlashLightOn + 0.2f);
    ASSERT_TRUE(BatteryBar::hasControl);
    Input(R"({"gamepad": {"id": 0, "connect": true}})");
    Step();
  }
  BatteryBar& Bar() { return *BatteryBar::instance; }
  SceneObject& SpotLight() { return *Bar().spotLight; }
  // Tells that a click is sounding now, not how many were started, so callers let the previous one
  // end first.
  bool Clicking() { return SpotLight().Get<AudioSource>()->IsPlaying(); }
  void PressFlashlightButton() {
    Input(R"({"gamepad": {"id": 0, "buttons": {"buttonSouth": true}}})");
  }
  void ReleaseFlashlightButton() {
    Input(R"({"gamepad": {"id": 0, "buttons": {"buttonSouth": false}}})");
  }
  // Focus, the animator's "focus", the burn flag and the icon all agree on `focused`.
  void ExpectFocus(bool focused) {
    EXPECT_EQ(Bar().isFocus, focused);
    EXPECT_EQ(Bar().flashLightAnimator->GetBool("focus"), focused);
    EXPECT_EQ(SpotLight().Get<Flashburn>()->isFocused, focused);
    EXPECT_EQ(Bar().flashLightIcon->Active(), focused);
  }
};

TEST_F(FocusModeTest, EveryWayToToggleNeedsThePermission) {
  enum class Way { Action, Button, Call };
  const struct {
    const char* name;
    Way way;
    bool hasControl;
  } cases[] = {
      {"flashlight action", Way::Action, true},
      {"focus button", Way::Button, true},
      {"OnFocusClick", Way::Call, true},
      {"flashlight action, no control", Way::Action, false},
      {"focus button, no control", Way::Button, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatteryBar::hasControl = c.hasControl;
    // The second pass starts from the focus the first one left: with permission the states are on,
    // then off, and without it off both times.
    for (bool on : {true, false}) {
      Seconds(0.5f);  // the last click has died away
      ASSERT_FALSE(Clicking());
      switch (c.way) {
        case Way::Action:
          PressFlashlightButton();
          break;
        case Way::Button:
          Touch(1, kFocusButtonX, kFocusButtonY);
          break;
        case Way::Call:
          Bar().OnFocusClick();
          break;
      }
      Step(c.way == Way::Button ? 2 : 1);  // a quick tap is released in the frame after
      ReleaseFlashlightButton();
      ExpectFocus(c.hasControl && on);
      // A permitted toggle clicks when switching off as well as on.
      EXPECT_EQ(Clicking(), c.hasControl);
      Input(R"({"gamepad": {"id": 0, "disconnect": true}})");  // back to the touch controls
      Step();
      Input(R"({"gamepad": {"id": 0, "connect": true}})");
      Step();
    }
  }
}

TEST_F(FocusModeTest, TwoTogglesInOneFrameLeaveFocusAsItWasAndClickTwice) {
  Input(R"({"touch": {"id": 1, "phase": "began", "position": [1130, 150]}})");
  Step();
  // The button's release and the flashlight action land in the same frame.
  Input(R"({"touch": {"id": 1, "phase": "ended", "position": [1130, 150]}})");
  PressFlashlightButton();
  Step();
  // Off, on, off: two toggles cancel out, so only the sounding click shows that anything was
  // toggled.
  ExpectFocus(false);
  EXPECT_TRUE(Clicking());
}

TEST_F(FocusModeTest, DeactivateFocusSwitchesOffOnlyThroughThePermittedToggle) {
  const struct {
    const char* name;
    bool focused;
    bool hasControl;
    bool focusedAfter;
    bool clicks;
  } cases[] = {
      {"focus off", false, true, false, false},
      {"focus on", true, true, false, true},
      {"focus on, no control", true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Permission is granted for the preparing toggle and only then set to the case's value;
    // otherwise "focus on, no control" could never start focused.
    BatteryBar::hasControl = true;
    if (Bar().isFocus != c.focused) Bar().OnFocusClick();
    BatteryBar::hasControl = c.hasControl;
    // Lets the preparing toggle's click end, so that a click heard below comes from
    // DeactivateFocus.
    Seconds(0.5f);
    ASSERT_FALSE(Clicking());
    BatteryBar::DeactivateFocus();
    Step();
    ExpectFocus(c.focusedAfter);
    EXPECT_EQ(Clicking(), c.clicks);
  }
}

}  // namespace
}  // namespace gloam::game
