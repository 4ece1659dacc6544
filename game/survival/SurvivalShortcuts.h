#pragma once
// The gamepad's and the keyboard's and mouse's way to the display's buttons: in a frame in which
// an action of SurvivalInput is pressed, it does what the button does — use a battery, take a
// pill, switch the beam's focus, open or close the notes screen.

#include "engine/core.h"
#include "game/items/NotesController.h"
#include "game/survival/BatteryBar.h"
#include "game/survival/FearBar.h"

namespace gloam::game {

class SurvivalShortcuts : public Component {
  GLOAM_CLASS(SurvivalShortcuts)
 public:
  Ref<BatteryBar> batteryBar;
  Ref<FearBar> fearBar;
  Ref<NotesController> notes;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace gloam::game
