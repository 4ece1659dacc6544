#include "game/survival/SurvivalShortcuts.h"

#include "game/input/SurvivalInput.h"

namespace gloam::game {

GLOAM_DESCRIBE(SurvivalShortcuts, Component) {
  r.Field("batteryBar", &SurvivalShortcuts::batteryBar);
}

void SurvivalShortcuts::OnFrame() {
  if (SurvivalInput::UseBattery() && batteryBar) batteryBar->UseBattery();
}

}  // namespace gloam::game
