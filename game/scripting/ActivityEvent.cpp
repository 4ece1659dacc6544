#include "game/scripting/ActivityEvent.h"

#include "game/survival/Haunting.h"

namespace gloam::game {

GLOAM_DESCRIBE(ActivityEvent, RetriggerableEvent) {
  r.Field("target", &ActivityEvent::target);
  r.Field("targetState", &ActivityEvent::targetState);
  r.Field("disableSelf", &ActivityEvent::disableSelf);
  r.Operation("PlayEvent", &ActivityEvent::PlayEvent);
}

void ActivityEvent::Play() {
  if (target) {
    target->Activate(targetState);
    // A ghost is sent without a fear event, even one that was just switched off.
    if (Haunting* haunting = target->Get<Haunting>()) haunting->StartHaunt(nullptr);
  }
  if (disableSelf) object().Activate(false);
}

}  // namespace gloam::game
