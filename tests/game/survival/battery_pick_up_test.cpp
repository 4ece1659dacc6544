/*
 * Follows a battery from the tap that takes it to the key, button or touch that uses it. A tap
 * within reach hangs the battery before the camera and spins it, and about three seconds later the
 * spare is counted and the object is gone. Tests of the pick-up therefore wait that time before
 * they read the count, while those about the controls alone credit a spare directly through
 * BatteryBar.
 */
#include "game/input/GameInput.h"
#include "game/survival/BatteryPickUp.h"
#include "tests/game/survival/survival_fixture.h"
#include "tests/support/math_expect.h"

namespace gloam::game {
namespace {

class BatteryPickUpTest : public testing::SurvivalTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the battery is looked up in the scene it prepares.
    SurvivalTest::SetUp();
    battery = Object("Battery Ahead").Get<BatteryPickUp>();
    ASSERT_TRUE(battery);
  }
  // Depends on the glow being the battery's first child.
  SceneObject& Glow() { return *battery->object().Child(0); }
  Vec3 Feet() { return ThePlayer().transform().Position(); }
  // Reads as false once the battery has been destroyed, which the tests use to see that it is
  // gone.
  Ref<BatteryPickUp> battery;
};

TEST_F(BatteryPickUpTest, ABatteryIsTakenFromTwoUnitsAwayButNotFarther) {
  // The limit itself still counts as within reach; a hundredth of a unit more does not.
  for (float distance : {2.0f, 2.01f}) {
    SCOPED_TRACE(distance);
    world.LoadScene(FirstScene());
    Seconds(kIntroduction);
    // Looked up again because the reload replaced the battery that SetUp found.
    battery = Object("Battery Ahead").Get<BatteryPickUp>();
    battery->transform().SetPosition(Feet() + Vec3(distance, 0, 0));
    battery->Tap();
    const bool taken = distance <= 2.0f;
    EXPECT_EQ(battery->pickedUp, taken);
    EXPECT_EQ(Glow().Active(), !taken);
    EXPECT_EQ(PlayerSounds(), taken);
  }
}

TEST_F(BatteryPickUpTest, ATakenBatteryIsCarriedBeforeTheCameraSpunAndCreditedThreeSecondsLater) {
  SceneObject& camera = Viewer().object();
  battery->Tap();
  EXPECT_EQ(battery->object().Parent(), &camera);
  // After half a second the battery has reached its place before the camera, and the spin still
  // stands at its starting angle.
  Seconds(0.5f);
  gloam::testing::ExpectNear(battery->transform().LocalPosition(), {-0.003f, 0, 0.571f});
  gloam::testing::ExpectNear(battery->transform().LocalScale(), Vec3(0.5062929f));
  EXPECT_NEAR(battery->transform().LocalEulerAngles().y, 270, 0.1f);
  // Halfway through the linear spin from 270 down to -720 degrees: -225, read as 135.
  Seconds(1.25f);
  EXPECT_NEAR(battery->transform().LocalEulerAngles().y, 135, 1);

  battery->Tap();  // taken already: ignored
  // 2.85 s after the tap nothing is counted yet; the next 0.2 s passes the three seconds.
  Seconds(1.1f);
  EXPECT_EQ(BatteryCount(), "0");
  EXPECT_TRUE(battery);
  Seconds(0.2f);
  // One and not two: the second tap added nothing.
  EXPECT_EQ(Bar().batteryNum, 1);
  EXPECT_EQ(BatteryCount(), "1");
  EXPECT_FALSE(battery);
}

TEST_F(BatteryPickUpTest, TouchAndGamepadTapUpABatteryAndEitherControlUsesIt) {
  const struct {
    const char* name;
    std::vector<std::string> tap;
    std::string use, release;
  } cases[] = {
      {"touch and keyboard",
       {R"({"touch": {"id": 1, "phase": "began", "position": [640, 360]}})",
        R"({"touch": {"id": 1, "phase": "ended", "position": [640, 360]}})"},
       R"({"keyboard": {"r": true}})",
       R"({"keyboard": {"r": false}})"},
      {"gamepad",
       {R"({"gamepad": {"id": 0, "connect": true, "buttons": {"buttonEast": true}}})",
        R"({"gamepad": {"id": 0, "buttons": {"buttonEast": false}, "rightTrigger": 1}})"},
       R"({"gamepad": {"id": 0, "buttons": {"buttonWest": true}}})",
       R"({"gamepad": {"id": 0, "buttons": {"buttonWest": false}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.LoadScene(FirstScene());
    Seconds(kFlashLightOn + 0.2f);
    // Each event gets a frame of its own, so that press and release are seen as separate changes.
    for (const std::string& step : c.tap) {
      Input(step);
      Step();
    }
    // Outlasts the three seconds until the spare is counted.
    Seconds(3.1f);
    ASSERT_EQ(BatteryCount(), "1");
    BatteryBar::ammount = 0.4f;
    Input(c.use);
    Step();
    Input(c.release);
    EXPECT_EQ(BatteryCount(), "0");
    // Not compared with 1, because the frame that refills the charge may also drain a little of
    // it.
    EXPECT_GT(BatteryBar::ammount, 0.99f);
  }
}

TEST_F(BatteryPickUpTest, TheUseButtonUsesASpareBattery) {
  BatteryBar::PickUpBattery();
  BatteryBar::ammount = 0.4f;
  // A point 290 in from the right edge of a screen 1280 wide, on the use button.
  Touch(1, 1280 - 290, 110);
  Step(2);
  EXPECT_EQ(BatteryCount(), "0");
  EXPECT_GT(BatteryBar::ammount, 0.99f);
}

TEST_F(BatteryPickUpTest, ARemappedBatteryKeyUsesABatteryAndTheOldKeyNoLonger) {
  GameInput::Rebind("d0000002-0000-4000-8000-00000000d002", "<Keyboard>/t");  // R's binding
  BatteryBar::PickUpBattery();
  // The old key goes first: it must leave the spare in place, so that the new key still has one to
  // use.
  for (const char* key : {"r", "t"}) {
    SCOPED_TRACE(key);
    BatteryBar::ammount = 0.4f;
    Input(std::string(R"({"keyboard": {")") + key + R"(": true}})");
    Step();
    Input(std::string(R"({"keyboard": {")") + key + R"(": false}})");
    Step();
    const bool used = std::string(key) == "t";
    EXPECT_EQ(BatteryBar::ammount > 0.99f, used);
    EXPECT_EQ(BatteryCount(), used ? "0" : "1");
  }
}

}  // namespace
}  // namespace gloam::game
