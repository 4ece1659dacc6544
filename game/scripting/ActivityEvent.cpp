#include "game/scripting/ActivityEvent.h"

namespace gloam::game {

GLOAM_DESCRIBE(ActivityEvent, ScriptedEvent) {
  r.Field("target", &ActivityEvent::target);
  r.Field("targetState", &ActivityEvent::targetState);
  r.Field("disableSelf", &ActivityEvent::disableSelf);
  r.Field("retrigger", &ActivityEvent::retrigger);
  r.Operation("PlayEvent", &ActivityEvent::PlayEvent);
}

void ActivityEvent::Play() {
  if (target) target->SetActive(targetState);
  if (disableSelf) object().SetActive(false);
}

}  // namespace gloam::game
