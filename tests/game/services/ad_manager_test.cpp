// Interstitial ads through the offline service: start-up after the first scene, ads asked for
// before and after the service is ready, the failures of each stage with their exact log lines,
// and the completion action.
#include <gmock/gmock.h>

#include "engine/level.h"
#include "engine/platform.h"
#include "game/services/AdManager.h"
#include "game/services/AdTrigger.h"

namespace gloam::game {
namespace {

using ::testing::Contains;
using ::testing::Not;

// The World is a member, so it exists before a test body runs: a body assigns ServiceSettings
// first and then calls Load or Ready, because the scene load is what starts the service.
class AdManagerTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 50;

  // The settings are class-wide: a test sets them between the World's birth and the load.
  void Load() {
    world.SetSceneSource(&loader);
    world.LoadScene(GLOAM_SOURCE_DIR "/tests/game/services/data/services_fixture.json");
  }
  void SetUp() override { content::SetRoot(GLOAM_SOURCE_DIR "/content"); }
  // The editor flag belongs to Platform and not to the World, so it is put back here, where it is
  // reset even after a test has stopped at a failed assertion.
  void TearDown() override { Platform::SetEditor(false); }
  // Runs whole frames, rounded to the nearest: 0.9 s at 0.02 s a frame gives 45. Without the added
  // half, a quotient a hair under 45 would be cut to 44.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.Frame(kDt);
  }
  void Ready() {
    Load();
    // One frame beyond the start-up time, so that the service has answered by the time readiness
    // is checked.
    Seconds(ServiceSettings::adInitSeconds + kDt);
    ASSERT_TRUE(AdManager::ReadyForOperations);
  }
  // Turns the trigger's object on (again) and runs until its ad would have been shown and gone.
  void Activate() {
    // Switching off first makes the switch on a real change even if the object is active already.
    // No frames run here: callers move the clock on with Seconds.
    SceneObject& ad = *world.Find("FrontDoorAd");
    ad.Activate(false);
    ad.Activate(true);
  }
  // Counts whole lines equal to the text over the World's entire log, so the numbers add up
  // through a test: the second ad brings the count to 2.
  std::size_t Count(const std::string& line) {
    const auto& lines = world.log().Lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }
  const std::vector<std::string>& Lines() { return world.log().Lines(); }
  bool CardUp() { return world.Find("Interstitial") != nullptr; }

  World world;
  LevelLoader loader;
};

TEST_F(AdManagerTest, TheFirstSceneStartsTheServiceAndReadinessMakesTheBroadcaster) {
  std::vector<int> heard;
  Load();
  // The listeners join after the load but before the service answers. They record 1 and 2 so that
  // the check below also proves they are called in the order they were added.
  AdManager::OnReady.push_back([&] { heard.push_back(1); });
  AdManager::OnReady.push_back([&] { heard.push_back(2); });
  SceneObject* manager = world.Find("adManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->Get<AdManager>(), nullptr);
  EXPECT_FALSE(AdManager::ReadyForOperations);
  EXPECT_EQ(AdManager::Broadcaster, nullptr);
  Seconds(ServiceSettings::adInitSeconds + kDt);
  EXPECT_THAT(Lines(), Contains("Ad service initialization complete."));
  EXPECT_TRUE(AdManager::ReadyForOperations);
  ASSERT_NE(AdManager::Broadcaster, nullptr);
  EXPECT_EQ(AdManager::Broadcaster->Placement(), "Interstitial_Android");
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  // Loading the same scene again must leave the very same object in place, hence the comparison of
  // pointers and not just of presence.
  world.LoadScene(GLOAM_SOURCE_DIR "/tests/game/services/data/services_fixture.json");
  EXPECT_EQ(world.Find("adManager"), manager) << "kept alive across loads";
}

TEST_F(AdManagerTest, AFailedStartIsLoggedWithNameAndMessageAndLeavesAdsOff) {
  ServiceSettings::adInitError = ServiceError::NetworkError;
  ServiceSettings::adInitMessage = "the house is offline";
  Load();
  Seconds(ServiceSettings::adInitSeconds + kDt);
  EXPECT_THAT(Lines(), Contains("Ad service initialization failed: NetworkError - the house is offline"));
  EXPECT_FALSE(AdManager::ReadyForOperations);
  EXPECT_EQ(AdManager::Broadcaster, nullptr);
  Activate();
  // Two seconds outlast the trigger's delay of one, so a missing load line means the ask was
  // turned away and is not merely still waiting.
  Seconds(2);
  EXPECT_THAT(Lines(), Not(Contains("Loading Ad...")));
}

TEST_F(AdManagerTest, AnUnsupportedDeviceNeverStartsTheService) {
  ServiceSettings::adSupported = false;
  Load();
  Seconds(2);
  EXPECT_FALSE(AdManager::ReadyForOperations);
  EXPECT_THAT(Lines(), Not(Contains("Ad service initialization complete.")));
}

TEST_F(AdManagerTest, AnAskBeforeTheServiceIsReadyShowsNothingAndIsNotRepeated) {
  ServiceSettings::adInitSeconds = 2;
  Load();
  Activate();  // its call comes due after 1 s, before the service answers
  Seconds(2.1f);
  ASSERT_TRUE(AdManager::ReadyForOperations);
  // Time enough for a remembered ask to come through now that the service is ready; none does.
  Seconds(3);
  EXPECT_THAT(Lines(), Not(Contains("Loading Ad...")));
  EXPECT_FALSE(CardUp());
}

TEST_F(AdManagerTest, EachActivationLoadsAndShowsTheInterstitial) {
  ServiceSettings::adCardSeconds = 1;
  Ready();
  Activate();
  // 0.9 s stays short of the trigger's one second and the next 0.2 s passes it, which pins the
  // load to the delay.
  Seconds(0.9f);
  EXPECT_EQ(Count("Loading Ad..."), 0u) << "the trigger waits its delay";
  Seconds(0.2f);
  EXPECT_EQ(Count("Loading Ad..."), 1u);
  Seconds(ServiceSettings::adLoadSeconds + kDt);
  EXPECT_EQ(Count("Showing ad..."), 1u);
  // The card is looked for one frame after the line that announces it.
  Seconds(kDt);
  EXPECT_TRUE(CardUp());
  EXPECT_TRUE(world.Suspended());
  Seconds(1.1f);
  EXPECT_FALSE(CardUp());
  Activate();
  // Long enough for the delay and the load, too short for the one-second card to have gone again,
  // so the second card is still up.
  Seconds(1.5f);
  EXPECT_EQ(Count("Loading Ad..."), 2u);
  EXPECT_EQ(Count("Showing ad..."), 2u);
  EXPECT_TRUE(CardUp());
}

TEST_F(AdManagerTest, LoadAndShowFailuresAreLoggedWithTheStoredPlacement) {
  const struct {
    ServiceError* error;
    std::string* message;
    const char* line;
  } cases[] = {
      {&ServiceSettings::adLoadError, &ServiceSettings::adLoadMessage,
       "Error loading Ad Unit: Interstitial_Android - NoFill - nothing to show"},
      {&ServiceSettings::adShowError, &ServiceSettings::adShowMessage,
       "Error showing Ad Unit Interstitial_Android: NoFill - nothing to show"},
  };
  Ready();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Both stages are cleared before one is set to fail. Otherwise the load error of the first row
    // would stop the second row before it reached the show stage.
    ServiceSettings::adLoadError = ServiceSettings::adShowError = ServiceError::None;
    *c.error = ServiceError::NoFill;
    *c.message = "nothing to show";
    // Asks the broadcaster directly, without the trigger and its delay; null means no completion
    // action.
    AdManager::Broadcaster->ShowAd(nullptr);
    Seconds(1);
    EXPECT_THAT(Lines(), Contains(c.line));
    EXPECT_FALSE(CardUp());
    EXPECT_FALSE(world.Suspended());
  }
}

TEST_F(AdManagerTest, ACompletedAdCallsTheStoredActionOnceAndAFailedOneKeepsIt) {
  ServiceSettings::adCardSeconds = 0.5f;
  Ready();
  int calls = 0;
  AdBroadcaster& broadcaster = *AdManager::Broadcaster;
  ServiceSettings::adLoadError = ServiceError::NoFill;
  // The two actions add 1 and 10, so the total tells which of them ran: 10 is the second alone, 11
  // would be both.
  broadcaster.ShowAd([&] { ++calls; });
  Seconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(broadcaster.HasCompletionAction()) << "a failed load neither calls nor clears it";

  ServiceSettings::adLoadError = ServiceError::None;
  broadcaster.ShowAd([&] { calls += 10; });  // replaces the earlier one
  Seconds(1.5f);
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(broadcaster.HasCompletionAction());
  // A further completed ad without an action of its own shows that the one already called is not
  // called again.
  broadcaster.ShowAd(nullptr);
  Seconds(1.5f);
  EXPECT_EQ(calls, 10) << "called once, then cleared";
}

TEST_F(AdManagerTest, InsideTheEditorTheServiceRunsInTestMode) {
  // Set before Ready, since the service starts during the load inside it.
  Platform::SetEditor(true);
  // Three seconds keep the card up when it is examined one second later.
  ServiceSettings::adCardSeconds = 3;
  Ready();
  AdManager::Broadcaster->ShowAd(nullptr);
  Seconds(1);
  EXPECT_NE(world.Find("Interstitial/TestMark"), nullptr);
}

}  // namespace
}  // namespace gloam::game
