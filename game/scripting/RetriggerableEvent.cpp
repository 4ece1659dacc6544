/*
 * Adds the level's retrigger switch to the reflected fields of ScriptedEvent.
 */
#include "game/scripting/RetriggerableEvent.h"

namespace gloam::game {

GLOAM_DESCRIBE(RetriggerableEvent, ScriptedEvent) {
  r.Field("retrigger", &RetriggerableEvent::retrigger);
}

}  // namespace gloam::game
