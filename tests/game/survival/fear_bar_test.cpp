/*
 * Tests the fear meter: how the light's charge raises or calms fear, what happens when it is full,
 * and how breathing, bar and pills follow it. Fear and charge are class-wide numbers that a test
 * sets before it runs frames. The battery bar is switched off in set-up, so only the test decides
 * the charge. At full fear the meter turns to the fear event, and whether that has a haunting to
 * send decides how far fear drops.
 */
#include <vector>

#include "game/survival/FearBar.h"
#include "game/survival/FearEvent.h"
#include "game/survival/Haunting.h"
#include "game/survival/PillPickUp.h"
#include "tests/game/survival/survival_fixture.h"

namespace gloam::game {
namespace {

// The fixture's fear event knows one haunting, behind a screen ten metres ahead, which it can
// always send; without it in the list, nothing can be sent.
class FearBarTest : public testing::SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    ASSERT_TRUE(FearBar::instance);
    ASSERT_TRUE(FearEvent::instance);
    ghost = Object("Ghost").Get<Haunting>();
    ASSERT_TRUE(ghost);
    Bar().SetEnabled(false);  // the charge stays as each test sets it
  }
  FearBar& Meter() { return *FearBar::instance; }
  // The list is cleared first in both cases, so repeated calls never enter the ghost twice.
  void HauntingAvailable(bool available) {
    FearEvent::instance->haunts.clear();
    if (available) FearEvent::instance->haunts.push_back(&ghost->object());
  }
  // An active ghost counts as sent, so a test that sends more than one has to switch it off in
  // between.
  bool GhostSent() { return ghost->object().Active(); }
  // The times at which fear fell back from full within `seconds`, with the light at `charge`.
  std::vector<double> FallsFromFull(float charge, float seconds) {
    // Any drop from one frame to the next counts as a fall. That works for charges below 0.3,
    // where fear otherwise only rises.
    std::vector<double> at;
    BatteryBar::ammount = charge;
    float last = FearBar::ammount;
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      Step();
      if (FearBar::ammount < last) at.push_back(world.clock().time);
      last = FearBar::ammount;
    }
    return at;
  }
  AudioSource& Breath() { return *Meter().breatheAudio; }

  Ref<Haunting> ghost;
};

TEST_F(FearBarTest, FullFearSendsAHauntingAndDropsToHalfOrWaitsJustBelowFull) {
  // Reaching 1 leaves 0.5 if a haunting was sent and 0.95 if not. 0.6 + 0.8 is first clamped to 1
  // and so also ends at 0.5. 0.99 stays as it is, and 0.1 - 0.3 stays at -0.2.
  const struct {
    const char* name;
    float start, add;
    bool haunting;
    float after;
    bool sent;
  } cases[] = {
      {"exactly full, a haunting to send", 0.5f, 0.5f, true, 0.5f, true},
      {"exactly full, none to send", 0.5f, 0.5f, false, 0.95f, false},
      {"past full, clamped and sent in the same call", 0.6f, 0.8f, true, 0.5f, true},
      {"just below full", 0.5f, 0.49f, true, 0.99f, false},
      {"a negative amount has no floor here", 0.1f, -0.3f, true, -0.2f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Switched off for each row, so that an active ghost afterwards was sent by this call.
    ghost->object().Activate(false);
    HauntingAvailable(c.haunting);
    FearBar::ammount = c.start;
    FearBar::AddFear(c.add);
    EXPECT_FLOAT_EQ(FearBar::ammount, c.after);
    EXPECT_EQ(GhostSent(), c.sent);
  }
}

TEST_F(FearBarTest, WithNoHauntingToSendFearRetriesAtTheRateTheLightGives) {
  HauntingAvailable(false);
  const struct {
    const char* name;
    float charge, period;
  } cases[] = {{"light out", 0, 2}, {"weak light", 0.2f, 0.05f / 0.006f}};
  // A failed try drops fear to 0.95, so the wait is the time to regain 0.05: 2 s at 0.025 a second
  // in the dark, about 8.3 s at 0.006 in weak light.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FearBar::ammount = 0.95f;
    // Three periods and half a second hold three falls and leave no room for a fourth.
    const std::vector<double> at = FallsFromFull(c.charge, 3 * c.period + 0.5f);
    ASSERT_EQ(at.size(), 3u);
    // Falls are only noticed at frame ends, hence a tolerance of two frames.
    EXPECT_NEAR(at[2] - at[1], c.period, 2 * kDt);
    EXPECT_NEAR(at[1] - at[0], c.period, 2 * kDt);
    EXPECT_GE(FearBar::ammount, 0.95f);
    EXPECT_FALSE(GhostSent());
  }
}

TEST_F(FearBarTest, FearRisesBelowAThirdOfTheChargeAndSinksSlowlyFromThere) {
  const struct {
    // A charge of exactly 0.3 already calms. From 0.2, four seconds lead to 0.3 in the dark, 0.224
    // just under the limit and 0.198 from it upwards.
    float charge, perSecond;
  } cases[] = {{0, 0.025f}, {0.2999f, 0.006f}, {0.3f, -0.0005f}, {1, -0.0005f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charge);
    BatteryBar::ammount = c.charge;
    FearBar::ammount = 0.2f;
    Seconds(4);
    EXPECT_NEAR(FearBar::ammount, 0.2f + 4 * c.perSecond, 1e-4f);
  }
  BatteryBar::ammount = 1;
  // One second would take off 0.0005, more than is left, so the result shows the floor that
  // AddFear does not have.
  FearBar::ammount = 0.0001f;
  Seconds(1);
  EXPECT_EQ(FearBar::ammount, 0.0f) << "calm never goes below 0";
}

TEST_F(FearBarTest, BreathingIsHeardAboveHalfFearLouderAndHigherWithIt) {
  BatteryBar::ammount = 1;  // fear sinks too slowly to matter here
  // Exactly half is silent, and that row comes after a heard one, so it also checks that the sound
  // stops. From 0.75 to 0.95 the pitch gains 0.08 and the volume 0.12.
  const struct {
    float fear;
    bool heard;
    float pitch, volume;
  } cases[] = {{0.75f, true, 1.0f, 0.35f}, {0.5f, false, 0, 0}, {0.95f, true, 1.08f, 0.47f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fear);
    FearBar::ammount = c.fear;
    Step();
    EXPECT_EQ(Breath().IsPlaying(), c.heard);
    if (!c.heard) continue;
    EXPECT_NEAR(Breath().pitch, c.pitch, 1e-3f);
    EXPECT_NEAR(Breath().volume, c.volume, 1e-3f);
  }
  // A haunting sent at full fear leaves one half: the breathing stops.
  HauntingAvailable(true);
  // Fills the meter from 0.95, which sends the ghost and leaves 0.5, the level that is silent.
  FearBar::AddFear(1);
  Step();
  EXPECT_FALSE(Breath().IsPlaying());
}

TEST_F(FearBarTest, APillTakesAwayThreeTenthsOfFearButNeverBelowCalm) {
  const struct {
    int pills;
    // A pill takes 0.8 to 0.5 and 0.2 to 0, not to -0.1. Without a pill nothing changes and no
    // sound is played.
    float fear, after;
  } cases[] = {{1, 0.8f, 0.5f}, {1, 0.2f, 0}, {0, 0.8f, 0.8f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pills << " pills at " << c.fear);
    Meter().pillNum = 0;
    for (int i = 0; i < c.pills; ++i) FearBar::PickUpPill();
    EXPECT_EQ(Meter().pillCount->text, std::to_string(c.pills));
    // Lets the sound of the previous row end, so that a sound heard later belongs to this pill.
    Seconds(1);
    ASSERT_FALSE(PlayerSounds());
    FearBar::ammount = c.fear;
    Meter().UsePill();
    EXPECT_FLOAT_EQ(FearBar::ammount, c.after);
    EXPECT_EQ(Meter().pillCount->text, "0");
    Step();
    EXPECT_EQ(PlayerSounds(), c.pills > 0);
  }
}

TEST_F(FearBarTest, TheQKeyAndTheGamepadsNorthButtonTakeAPill) {
  BatteryBar::ammount = 1;
  // Connected before the loop, so that the gamepad row changes nothing but the button.
  Input(R"({"gamepad": {"id": 0, "connect": true}})");
  const struct {
    const char* press;
    const char* release;
  } cases[] = {
      {R"({"keyboard": {"q": true}})", R"({"keyboard": {"q": false}})"},
      {R"({"gamepad": {"id": 0, "buttons": {"buttonNorth": true}}})",
       R"({"gamepad": {"id": 0, "buttons": {"buttonNorth": false}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    FearBar::PickUpPill();
    FearBar::ammount = 0.6f;
    Input(c.press);
    Step();
    Input(c.release);
    Step();
    // The tolerance covers the little that fear sinks during the two frames.
    EXPECT_NEAR(FearBar::ammount, 0.3f, 1e-3f);
    EXPECT_EQ(Meter().pillCount->text, "0");
  }
}

TEST_F(FearBarTest, TheBarEasesTowardsTheFearAndJumpsOnLongFrames) {
  BatteryBar::ammount = 1;
  Meter().transform().SetLocalScale({0, 1, 1});
  FearBar::ammount = 0.8f;
  Step();
  // A frame closes 9 times its length of the gap: from 0 towards 0.8, one sixtieth of a second
  // gives 0.8 * 9 / 60 = 0.12. A frame of 1/9 s closes the whole gap, so the bar lands on the fear
  // itself.
  EXPECT_NEAR(Meter().transform().LocalScale().x, 0.8f * 9 / 60, 1e-4f);
  world.Frame(1.0f / 9);
  EXPECT_NEAR(Meter().transform().LocalScale().x, FearBar::ammount, 1e-6f);
  EXPECT_FLOAT_EQ(Meter().transform().LocalScale().y, 1);
}

TEST_F(FearBarTest, EveryGameSceneStartsCalm) {
  // Being class-wide, the value would carry over into the next scene if the start of a scene did
  // not clear it.
  FearBar::ammount = 0.7f;
  world.LoadScene(FirstScene());
  Step();
  EXPECT_EQ(FearBar::ammount, 0.0f);
}

TEST_F(FearBarTest, APillIsTappedUpAndCountedThreeSecondsLater) {
  Ref<PillPickUp> pill = Object("Pill Ahead").Get<PillPickUp>();
  pill->Tap();
  EXPECT_TRUE(PlayerSounds());
  // 2.9 s is just before the count and 3.1 s just after it; by then the pill object is gone too.
  Seconds(2.9f);
  EXPECT_EQ(Meter().pillCount->text, "0");
  Seconds(0.2f);
  EXPECT_EQ(Meter().pillCount->text, "1");
  EXPECT_FALSE(pill);
}

}  // namespace
}  // namespace gloam::game
