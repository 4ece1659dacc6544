/*
 * Forwards the actions pressed in a frame to the bars and the notes screen. Each reference is
 * optional: OnCreate warns about a missing one, and OnFrame then skips that action while the
 * others still work.
 */
#include "game/survival/SurvivalShortcuts.h"

#include "game/input/SurvivalInput.h"

namespace gloam::game {

GLOAM_DESCRIBE(SurvivalShortcuts, Component) {
  r.Field("batteryBar", &SurvivalShortcuts::batteryBar);
  r.Field("fearBar", &SurvivalShortcuts::fearBar);
  r.Field("notes", &SurvivalShortcuts::notes);
}

void SurvivalShortcuts::OnCreate() {
  if (!batteryBar)
    world().log().Warning(object().Path() + ": SurvivalShortcuts.batteryBar is not set");
  if (!fearBar) world().log().Warning(object().Path() + ": SurvivalShortcuts.fearBar is not set");
  if (!notes) world().log().Warning(object().Path() + ": SurvivalShortcuts.notes is not set");
}

void SurvivalShortcuts::OnFrame() {
  if (SurvivalInput::UseBattery() && batteryBar) batteryBar->UseBattery();
  if (SurvivalInput::UsePill() && fearBar) fearBar->UsePill();
  // The focus key is the flashlight action's twin: the same toggle, under the same permission.
  if (SurvivalInput::Focus() && batteryBar) batteryBar->OnFocusClick();
  if (SurvivalInput::Notes() && notes) {
    // The notes object's active flag is read afresh at each press, so the toggle keeps no state
    // that could fall out of step.
    if (notes->object().Active()) notes->Close();
    else notes->Open();
  }
}

}  // namespace gloam::game
