/*
 * Passes a string to the save manager when played; marking, delay and retriggering come from the
 * base classes.
 */
#include "game/scripting/TrackEvent.h"

#include "game/flow/SaveManager.h"

namespace gloam::game {

GLOAM_DESCRIBE(TrackEvent, RetriggerableEvent) {
  r.Field("trackString", &TrackEvent::trackString);
  r.Operation("PlayEvent", &TrackEvent::PlayEvent);
}

void TrackEvent::Play() { SaveManager::TrackString(trackString); }

}  // namespace gloam::game
