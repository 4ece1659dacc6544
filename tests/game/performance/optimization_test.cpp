/*
 * Checks how a graphics device name becomes quality settings, and how a scene then takes them
 * over. The first test creates the manager under a pretended device and platform and compares its
 * log, the static settings, the frame rate and the shadow map size. The second sets the static
 * settings by hand and checks that a management component passes them to its lights and
 * post-processing layer. The settings are shared statics, so each case begins with a new World.
 */
#include "game/performance/GameOptimizationSettings.h"
#include "game/performance/OptimizationManagement.h"
#include "game/performance/OptimizationManager.h"

#include "engine/platform.h"
#include "engine/render.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

class Optimization : public ::testing::Test {
 protected:
  // The device name and platform are process-wide and would otherwise carry over into later tests.
  void TearDown() override {
    Platform::SetGraphicsDeviceNameOverride(std::nullopt);
    Platform::SetRuntime(PlatformKind::Desktop);
  }
};

TEST_F(Optimization, TheDeviceNamePicksQualityFrameRateAndShadowMapSize) {
  // The rows show how names are matched. Mali models are cut to three characters, so "Mali-G710
  // MC10" is handled as G71 and "Mali-G78AE" as G78. G68 is recognised but ends in the defaults,
  // which turn quality off on Android and on elsewhere. Matching is case-sensitive: "MALI-G76"
  // gets the defaults, not the G76 row.
  const struct {
    const char* gpu;
    bool android;
    // Lines expected after "Detected GPU", in order; the whole log is compared, so an extra line
    // fails too.
    std::vector<std::string> log;
    bool on;
    // -1 is the platform default, left as it was when no entry matches the model.
    int frameRate;
    int shadowMap = 1024;  // a model with shadows at 30 fps gets a smaller map
  } cases[] = {
      {"Mali-G76 MC4", false, {"Optimizing for Mali GPU: G76"}, true, 30, 512},
      {"Mali-G710 MC10", false, {"Optimizing for Mali GPU: G71"}, false, 30},
      {"Mali-G78AE", false, {"Optimizing for Mali GPU: G78"}, true, 60},
      {"Mali-G68 MC4", true,
       {"Optimizing for Mali GPU: G68", "Applying default optimization settings"}, false, 60},
      {"Mali-G68 MC4", false,
       {"Optimizing for Mali GPU: G68", "Applying default optimization settings"}, true, 60},
      {"Mali-G57 MC2", false, {"No specific optimization found for Mali GPU"}, false, -1},
      {"Adreno (TM) 618", true, {"Optimizing for Adreno GPU: _618"}, false, 60},
      {"Adreno (TM) 642L", false, {"Optimizing for Adreno GPU: _642"}, true, 60},
      {"Adreno (TM) 740", true, {"Optimizing for Adreno GPU: _740"}, true, 60},
      {"Adreno (TM) 512", false, {"Optimizing for Adreno GPU: _512"}, false, 30},
      {"Adreno (TM) 999", false, {"No specific optimization found for Adreno GPU"}, false, -1},
      {"PowerVR Rogue GE8320", true, {"Applying default optimization settings"}, false, 60},
      {"PowerVR Rogue GE8320", false, {"Applying default optimization settings"}, true, 60},
      {"MALI-G76", true, {"Applying default optimization settings"}, false, 60},
  };
  for (const auto& c : cases) {
    World world;  // a fresh run: settings off, frame rate at the platform default
    // Name and platform must be set before the manager is created, since the results are read
    // right after that with no frame run.
    Platform::SetGraphicsDeviceNameOverride(c.gpu);
    Platform::SetRuntime(c.android ? PlatformKind::Android : PlatformKind::Desktop);
    OptimizationManager::CreateOptimizationManager(world);
    std::vector<std::string> expected{std::string("Detected GPU: ") + c.gpu};
    expected.insert(expected.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(world.log().Lines(), expected) << c.gpu;
    EXPECT_EQ(GameOptimizationSettings::enableShadows, c.on) << c.gpu;
    EXPECT_EQ(GameOptimizationSettings::enablePostProcessing, c.on) << c.gpu;
    EXPECT_EQ(Platform::TargetFrameRate(), c.frameRate) << c.gpu;
    EXPECT_EQ(world.Get<RenderSystem>().ShadowMapSize(), c.shadowMap) << c.gpu;
    SceneObject* manager = world.Find("Optimization Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->GetScene(), &world.KeptAlive());
  }
}

TEST_F(Optimization, TheSceneTakesTheSettingsOnItsLightsAndPostProcessing) {
  for (bool on : {true, false}) {
    World world;
    // Written after the World is made, because a new World starts with the settings off.
    GameOptimizationSettings::enableShadows = on;
    GameOptimizationSettings::enablePostProcessing = on;
    SceneObject& camera = world.CreateObject("Camera");
    auto* post = camera.AddComponent<PostProcessLayer>();
    // Starts opposite to the expected state, so a component that did nothing would fail in both
    // rounds.
    post->SetEnabled(!on);
    auto* spot = world.CreateObject("Spot").AddComponent<Light>();
    // The batch holds the component's start back until EndBatch, when its fields are filled in.
    world.BeginBatch();
    auto* management = world.CreateObject("Quality").AddComponent<OptimizationManagement>();
    management->lights = {spot};
    management->postProcessing = post;
    world.EndBatch();
    EXPECT_EQ(spot->shadows, on ? ShadowMode::Soft : ShadowMode::None);
    EXPECT_EQ(post->Enabled(), on);
  }
  World world;  // with no lights listed the layer is still set
  GameOptimizationSettings::enablePostProcessing = true;
  auto* post = world.CreateObject("Camera").AddComponent<PostProcessLayer>();
  post->SetEnabled(false);
  world.BeginBatch();
  world.CreateObject("Quality").AddComponent<OptimizationManagement>()->postProcessing = post;
  world.EndBatch();
  EXPECT_TRUE(post->Enabled());
}

}  // namespace
}  // namespace gloam::game
