/*
 * Hands fearAdd to the class-wide fear meter in its play step, so the event needs no reference to
 * a meter.
 */
#include "game/scripting/FearAddEvent.h"

#include "game/survival/FearBar.h"

namespace gloam::game {

GLOAM_DESCRIBE(FearAddEvent, RetriggerableEvent) {
  r.Field("fearAdd", &FearAddEvent::fearAdd);
  r.Field("targetState", &FearAddEvent::targetState);
  r.Operation("PlayEvent", &FearAddEvent::PlayEvent);
}

void FearAddEvent::Play() { FearBar::AddFear(fearAdd); }

}  // namespace gloam::game
