// The gas trap's countdown: the cough under 9 s, the death at 25 s, the pause while inactive.
#include "engine/audio.h"
#include "engine/reflect/field_traits.h"
#include "game/movement/PlayerController.h"
#include "game/scripting/DeathByGas.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

class DeathByGasTest : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    Seconds(kFlashLightOn);
    Step(300);  // the get-up sound is over
    ASSERT_FALSE(ThePlayer().playerSource->IsPlaying());
    room = &world.CreateObject("Gas room");
    gas = room->AddComponent<DeathByGas>();
    gas->coughClip =
        FieldTraits<SoundClipPtr>::FromJson(Json::parse(R"({"recipe": "cough"})"), NoObjects());
  }
  bool Coughing() { return ThePlayer().playerSource->IsPlaying(); }
  bool Dead() { return !PlayerController::localPlayer; }
  // Seconds of counting until `done` holds, at most `limit`; negative when it never does.
  template <class Done>
  float SecondsUntil(Done done, float limit) {
    for (int frame = 1; frame <= static_cast<int>(limit / kDt) + 1; ++frame) {
      Step();
      if (done()) return static_cast<float>(frame) * kDt;
    }
    return -1;
  }

  SceneObject* room = nullptr;
  Ref<DeathByGas> gas;
};

TEST_F(DeathByGasTest, TheRoomCoughsAfter16SecondsAndKillsAt25) {
  gas->timeLeft = 3;  // the first frame starts the countdown from 25 all the same
  EXPECT_NEAR(SecondsUntil([&] { return Coughing(); }, 30), 16, 2 * kDt);
  EXPECT_NEAR(SecondsUntil([&] { return Dead(); }, 30), 9, 2 * kDt);
  EXPECT_FALSE(room->Active()) << "the countdown switches its room off";
  EXPECT_EQ(ThePlayer().cameraAnimator->GetCurrentState(0).name, "DieAnim1");
  EXPECT_NEAR(SecondsUntilActive("Canvas/DeadImage", 5), 2.5f, 2 * kDt);
}

TEST_F(DeathByGasTest, AnInactiveRoomPausesTheCountdownWithoutStartingAgain) {
  Seconds(20);
  EXPECT_TRUE(gas->playingCough);
  room->Activate(false);
  Seconds(30);
  EXPECT_FALSE(Dead());
  ASSERT_FALSE(Coughing());
  room->Activate(true);
  EXPECT_NEAR(SecondsUntil([&] { return Dead() || Coughing(); }, 10), 5, 2 * kDt);
  EXPECT_TRUE(Dead()) << "the death came first: no second cough";
}

TEST_F(DeathByGasTest, OneLongFrameToExactlyZeroKillsWithoutACough) {
  Step();
  gas->timeLeft = 12.5f;
  world.Frame(12.5f);
  EXPECT_TRUE(Dead());
  EXPECT_FALSE(gas->playingCough);
}

}  // namespace
}  // namespace gloam::game
