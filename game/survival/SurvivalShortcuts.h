#pragma once
// The gamepad's and the keyboard's way to the display's use buttons: in a frame in which the
// use-battery or the take-pill action of SurvivalInput is pressed, it does what the button does.

#include "engine/core.h"
#include "game/survival/BatteryBar.h"
#include "game/survival/FearBar.h"

namespace gloam::game {

class SurvivalShortcuts : public Component {
  GLOAM_CLASS(SurvivalShortcuts)
 public:
  Ref<BatteryBar> batteryBar;
  Ref<FearBar> fearBar;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace gloam::game
