/*
 * Passes a string to SaveManager when the event plays; requirements, delay and repeat handling
 * come from the inherited steps.
 */
#include "game/scripting/TrackEvent.h"

#include "game/flow/SaveManager.h"

namespace gloam::game {

GLOAM_DESCRIBE(TrackEvent, ScriptedEvent) {
  r.Field("retrigger", &TrackEvent::retrigger);
  r.Field("trackString", &TrackEvent::trackString);
  r.Operation("PlayEvent", &TrackEvent::PlayEvent);
}

void TrackEvent::Play() { SaveManager::TrackString(trackString); }

}  // namespace gloam::game
