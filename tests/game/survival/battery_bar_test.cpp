/*
 * Tests the battery charge and what hangs on it: the bar's width, the flashlight, the icon, the
 * scene's colours and the spare batteries. The charge is class-wide, so a test sets
 * BatteryBar::ammount directly, runs frames and reads the results from the scene. Using a spare
 * changes the charge at once, but the light follows in the bar's next frame and the icon at its
 * next update, about once a second. That is why many checks come only after a step.
 */
#include "game/survival/BatteryBar.h"
#include "tests/game/survival/survival_fixture.h"

namespace gloam::game {
namespace {

using testing::SurvivalTest;

// 30 of 255 is about 0.118, the shade the background and ambient light take when the battery is
// empty.
const Color kGrey{30 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1};

// Alpha is left out of the comparison.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

TEST_F(SurvivalTest, TheChargeDrainsThreeTimesFasterInFocusAndTheBarFollowsIt) {
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "unfocused");
    // The click is a toggle, so it is made only when the present state differs from the wanted
    // one.
    if (Bar().isFocus != focused) Bar().OnFocusClick();
    BatteryBar::ammount = 1;
    Seconds(10);
    // Ten seconds at 0.005 a second leave 0.95, and at three times the rate in focus 0.85.
    const float expected = 1 - 10 * 0.005f * (focused ? 3 : 1);
    EXPECT_NEAR(BatteryBar::ammount, expected, 1e-4f);
    EXPECT_FLOAT_EQ(Bar().transform().LocalScale().x, BatteryBar::ammount);
    EXPECT_FLOAT_EQ(Bar().transform().LocalScale().y, 1);
    EXPECT_FLOAT_EQ(Bar().flashLightAnimator->GetFloat("battery"), BatteryBar::ammount);
  }
}

TEST_F(SurvivalTest, AnEmptyBatteryStaysAtZeroAndPutsTheLightOutWithOneGreyFade) {
  ASSERT_TRUE(LightOn());
  BatteryBar::ammount = 0.00001f;  // less than one frame's drain
  Step();
  // Compared exactly: the charge is held at 0 and does not go below it by the rest of the frame's
  // drain.
  EXPECT_EQ(BatteryBar::ammount, 0.0f);
  EXPECT_TRUE(Bar().isOff);
  EXPECT_FALSE(LightOn());
  EXPECT_EQ(IconIndex(), 0);
  ExpectColor(Ambient(), kGrey);  // at once, while the background fades
  Seconds(2);
  // Two seconds in, the background is strictly between black and grey; 2.1 s later the fade is
  // over.
  EXPECT_GT(Viewer().backgroundColor.r, 0.01f);
  EXPECT_LT(Viewer().backgroundColor.r, kGrey.r - 0.01f);
  Seconds(2.1f);
  ExpectColor(Viewer().backgroundColor, kGrey);

  // Later frames of the empty battery neither restart the fade nor touch the light.
  Viewer().backgroundColor = {0, 0, 0, 1};
  RenderSettings::Of(world).ambient = {0, 0, 0, 1};
  // Colours and light are set by hand to what an empty battery would not leave, so any repeated
  // fade or switch-off would show.
  Bar().spotLight->Activate(true);
  Seconds(2);
  EXPECT_EQ(BatteryBar::ammount, 0.0f);
  for (int second = 0; second < 2; ++second) {  // a blink would show 1 within two updates
    Step(61);
    EXPECT_EQ(IconIndex(), 0) << "no icon updates while empty";
  }
  ExpectColor(Viewer().backgroundColor, {0, 0, 0, 1});
  ExpectColor(Ambient(), {0, 0, 0, 1});
  EXPECT_TRUE(LightOn());
}

TEST_F(SurvivalTest, RunningEmptyInFocusSwitchesFocusOffOnlyWithControl) {
  for (bool control : {true, false}) {
    SCOPED_TRACE(control ? "control" : "no control");
    // Each pass needs a fresh scene, because the one before has run the battery empty and put the
    // light out.
    world.LoadScene(FirstScene());
    Seconds(kFlashLightOn + 0.2f);
    Bar().OnFocusClick();
    ASSERT_TRUE(Bar().isFocus);
    BatteryBar::hasControl = control;
    BatteryBar::ammount = 0.00001f;
    Step();
    EXPECT_FALSE(LightOn());
    EXPECT_EQ(Bar().isFocus, !control);
  }
  // With the battery empty the toggle still works; the light stays out.
  BatteryBar::hasControl = true;
  // The pass without control left focus on, so two clicks switch it off and on again.
  Bar().OnFocusClick();
  Bar().OnFocusClick();
  Step();
  EXPECT_TRUE(Bar().isFocus);
  EXPECT_FALSE(LightOn());
}

TEST_F(SurvivalTest, TheIconStepsWithTheChargeAndBlinksBelowAThirdCarryingItsPhase) {
  // At 0.2 the icon alternates between 0 and 1. The charges 0.5 and 0.9 show fixed icons but do
  // not reset the blink: it stopped at 0, so the next low update shows 1.
  const struct {
    float charge;
    int sprite;
  } updates[] = {
      {0.2f, 0}, {0.2f, 1}, {0.2f, 0}, {0.5f, 2}, {0.9f, 3}, {0.2f, 1}, {0.2f, 0},
  };
  Bar().batteryTick = 0;
  for (const auto& u : updates) {
    SCOPED_TRACE(::testing::Message() << "charge " << u.charge << ", sprite " << u.sprite);
    BatteryBar::ammount = u.charge;
    const int before = IconIndex();
    Step(59);  // no update within the second
    EXPECT_EQ(IconIndex(), before);
    Step(2);
    EXPECT_EQ(IconIndex(), u.sprite);
    // The 61 steps run slightly past a second, so the count is cleared to give the next row a full
    // one.
    Bar().batteryTick = 0;
  }
}

TEST_F(SurvivalTest, UsingABatteryRefillsAnyChargeAndCostsASpare) {
  const struct {
    const char* name;
    int spares;
    float charge;
    float after;
  } cases[] = {
      {"none held", 0, 0.5f, 0.5f},
      {"half full", 1, 0.5f, 1},
      {"two held, nearly full", 2, 0.99f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bar().batteryNum = 0;
    for (int i = 0; i < c.spares; ++i) BatteryBar::PickUpBattery();
    EXPECT_EQ(BatteryCount(), std::to_string(c.spares));
    Seconds(1);  // the last use's sound has died away
    ASSERT_FALSE(PlayerSounds());
    BatteryBar::ammount = c.charge;
    const int icon = IconIndex();
    Bar().batteryTick = 0;
    Bar().UseBattery();
    // Checked before any frame can drain it. The charge is set to 1, not added to, and a spare is
    // spent even at 0.99.
    EXPECT_FLOAT_EQ(BatteryBar::ammount, c.after);
    EXPECT_EQ(Bar().batteryNum, std::max(0, c.spares - 1));
    EXPECT_EQ(BatteryCount(), std::to_string(std::max(0, c.spares - 1)));
    Step();
    EXPECT_EQ(PlayerSounds(), c.spares > 0);
    EXPECT_EQ(IconIndex(), icon) << "the icon waits for its next update";
  }
}

TEST_F(SurvivalTest, AFreshBatteryRelightsTheEmptyLightAndFadesBackToBlack) {
  BatteryBar::ammount = 0;
  // Lets the fade to grey finish, so that the fade back starts from a settled colour.
  Seconds(4.1f);
  ASSERT_FALSE(LightOn());
  BatteryBar::PickUpBattery();
  Bar().UseBattery();
  EXPECT_FALSE(LightOn()) << "until the bar's next frame";
  Step();
  EXPECT_TRUE(LightOn());
  EXPECT_FALSE(Bar().isOff);
  // The ambient light is black again at once, while the background needs about four seconds.
  ExpectColor(Ambient(), {0, 0, 0, 1});
  Seconds(4.1f);
  ExpectColor(Viewer().backgroundColor, {0, 0, 0, 1});
}

}  // namespace
}  // namespace gloam::game
