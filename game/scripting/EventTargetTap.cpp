/*
 * Keeps a tap target's armed state and its hint icon, and turns an accepted tap into a
 * "TriggerEvent" message. The icon follows arming and disarming, but a tap hides it while
 * isEnabled stays true.
 */
#include "game/scripting/EventTargetTap.h"

#include "game/scripting/Requirements.h"

namespace gloam::game {

GLOAM_DESCRIBE(EventTargetTap, Component) {
  r.Field("isEnabled", &EventTargetTap::isEnabled);
  r.Field("eventTarget", &EventTargetTap::eventTarget);
  r.Field("tapIcon", &EventTargetTap::tapIcon);
  r.Field("requirements", &EventTargetTap::requirements);
  r.Operation("EnableTap", &EventTargetTap::EnableTap);
  r.Operation("DisableTap", &EventTargetTap::DisableTap);
  r.Operation("Tap", &EventTargetTap::Tap);
}

void EventTargetTap::EnableTap() {
  // A requirement not yet done leaves the target exactly as it was, armed or not.
  for (const std::string& name : requirements)
    if (!Requirements::IsDone(name)) return;
  // An empty requirements list also gets here, so such a target arms at once.
  ShowIcon(true);
  isEnabled = true;
}

void EventTargetTap::DisableTap() {
  ShowIcon(false);
  isEnabled = false;
}

void EventTargetTap::Tap() {
  if (!isEnabled) return;
  // The next successful EnableTap brings the icon back.
  ShowIcon(false);
  if (eventTarget)
    world().Deliver(*eventTarget, "TriggerEvent");
  else
    world().log().Warning(object().Path() + ": EventTargetTap has no eventTarget");
}

void EventTargetTap::ShowIcon(bool visible) {
  if (tapIcon) tapIcon->Activate(visible);
}

}  // namespace gloam::game
