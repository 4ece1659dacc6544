#pragma once
// A small scene of the survival tests' own: the player rig on a navigable floor, the battery and
// fear displays with their use buttons, the controls, batteries straight ahead of the camera and
// far away, a pill ahead, and a fear event with one haunting behind a screen ten metres away.
// Each test starts once the introduction is over and the flashlight is on.

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/survival/BatteryBar.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game::testing {

class SurvivalTest : public GameSceneTest {
 protected:
  const char* FirstScene() const override {
    return GLOAM_SOURCE_DIR "/tests/game/survival/data/survival_fixture.json";
  }
  void SetUp() override {
    GameSceneTest::SetUp();
    Seconds(kFlashLightOn + 0.2f);
    ASSERT_TRUE(BatteryBar::hasControl);
  }

  BatteryBar& Bar() { return *BatteryBar::instance; }
  bool LightOn() { return Bar().spotLight->Active(); }
  Camera& Viewer() { return *Camera::Viewer(); }
  Color Ambient() { return RenderSettings::Of(world).ambient; }
  // Whether the player's own source sounds (the pick-up and use sounds play there).
  bool PlayerSounds() { return ThePlayer().playerSource->IsPlaying(); }
  std::string BatteryCount() { return Bar().batteryCount->text; }
  // The index of the battery icon's sprite in the bar's list, -1 for none of them.
  int IconIndex() {
    const auto& images = Bar().batteryImages;
    for (std::size_t i = 0; i < images.size(); ++i)
      if (Bar().batteryIcon->sprite == images[i]) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace gloam::game::testing
