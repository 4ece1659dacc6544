#include "game/survival/SurvivalShortcuts.h"

#include "game/input/SurvivalInput.h"

namespace gloam::game {

GLOAM_DESCRIBE(SurvivalShortcuts, Component) {
  r.Field("batteryBar", &SurvivalShortcuts::batteryBar);
  r.Field("fearBar", &SurvivalShortcuts::fearBar);
}

void SurvivalShortcuts::OnCreate() {
  if (!batteryBar)
    world().log().Warning(object().Path() + ": SurvivalShortcuts.batteryBar is not set");
  if (!fearBar) world().log().Warning(object().Path() + ": SurvivalShortcuts.fearBar is not set");
}

void SurvivalShortcuts::OnFrame() {
  if (SurvivalInput::UseBattery() && batteryBar) batteryBar->UseBattery();
  if (SurvivalInput::UsePill() && fearBar) fearBar->UsePill();
}

}  // namespace gloam::game
