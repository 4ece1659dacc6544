#include "game/survival/SurvivalShortcuts.h"

#include "game/input/SurvivalInput.h"

namespace gloam::game {

GLOAM_DESCRIBE(SurvivalShortcuts, Component) {
  r.Field("batteryBar", &SurvivalShortcuts::batteryBar);
  r.Field("fearBar", &SurvivalShortcuts::fearBar);
}

void SurvivalShortcuts::OnFrame() {
  if (SurvivalInput::UseBattery() && batteryBar) batteryBar->UseBattery();
  if (SurvivalInput::UsePill() && fearBar) fearBar->UsePill();
}

}  // namespace gloam::game
