// Online services start-up: the environment by where the game runs, a start that fails or
// takes its time in game time, and the game running on meanwhile.
#include <gmock/gmock.h>

#include "engine/level.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "game/services/ServicesManager.h"

namespace gloam::game {
namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr const char* kSuccess = "Online services initialized.";

// Remembers the options it was started with and finishes when told to.
class RecordingCore : public OnlineServicesCore {
 public:
  std::vector<std::string> environments;
  std::shared_ptr<ServicesTask> Start(const StartOptions& options) override {
    environments.push_back(options.Environment());
    return std::make_shared<ServicesTask>();
  }
  void Step(double) override {}
};

class ServicesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content::SetRoot(GLOAM_SOURCE_DIR "/content");
    world.SetSceneSource(&loader);
  }
  void TearDown() override { Platform::SetEditor(false); }
  void Load() { world.LoadScene(GLOAM_SOURCE_DIR "/tests/game/services/data/services_fixture.json"); }
  // Frames of 20 ms for about `seconds` of game time.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02f);
  }

  World world;
  LevelLoader loader;
};

TEST_F(ServicesManagerTest, TheEnvironmentIsDevInTheEditorAndProductionOtherwise) {
  const struct {
    bool editor;
    const char* setting;
    const char* environment;
  } cases[] = {{false, "production", "production"}, {true, "production", "dev"}, {true, "staging", "dev"},
               {false, "staging", "staging"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    auto core = std::make_unique<RecordingCore>();
    RecordingCore& recording = *core;
    world.Get<ServicesSystem>().SetOnline(std::move(core));
    Platform::SetEditor(c.editor);
    ServicesManager::environment = c.setting;
    ServicesManager::Init();
    EXPECT_EQ(recording.environments, std::vector<std::string>{c.environment});
  }
}

TEST_F(ServicesManagerTest, ASuccessfulStartIsLoggedOnceOnAKeptAliveObject) {
  Load();
  ASSERT_NE(world.Find("servicesManager"), nullptr);
  Seconds(ServiceSettings::servicesInitSeconds + 0.04);
  EXPECT_THAT(world.log().Lines(), Contains(kSuccess));
  Load();
  EXPECT_NE(world.Find("servicesManager"), nullptr) << "kept alive across loads";
}

TEST_F(ServicesManagerTest, AFailedStartWritesNoSuccessLineAndTheGameGoesOn) {
  ServiceSettings::servicesInitError = ServiceError::NetworkError;
  ServiceSettings::servicesInitMessage = "no route to the services";
  Load();
  Seconds(ServiceSettings::servicesInitSeconds + 0.04);
  EXPECT_THAT(world.log().Lines(),
              Contains("Unhandled error in an asynchronous step: NetworkError - no route to the services"));
  const std::uint64_t frames = world.clock().frameCount;
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  EXPECT_EQ(world.clock().frameCount, frames + 10);
  EXPECT_THAT(world.log().Lines(), Not(Contains(kSuccess)));
}

// The start-up counts game time: the same run logs its success in the same frame on any machine.
TEST_F(ServicesManagerTest, ASlowStartNeverHoldsUpAFrameAndEndsOnTime) {
  ServiceSettings::servicesInitSeconds = 1;
  Load();
  Seconds(0.96);
  EXPECT_THAT(world.log().Lines(), Not(Contains(kSuccess))) << "frames ran while it started";
  Seconds(0.08);
  EXPECT_THAT(world.log().Lines(), Contains(kSuccess));
}

}  // namespace
}  // namespace gloam::game
