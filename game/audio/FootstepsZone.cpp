/*
 * Hands the zone's number to the static FootstepsControl when the player's collider enters, and 0
 * when it leaves; other colliders are ignored.
 */
#include "game/audio/FootstepsZone.h"

#include "game/audio/FootstepsControl.h"
#include "game/scripting/EventSteps.h"

namespace gloam::game {

GLOAM_DESCRIBE(FootstepsZone, Component) { r.Field("zoneId", &FootstepsZone::zoneId); }

void FootstepsZone::OnEnter(Collider& other) {
  if (IsPlayer(other)) FootstepsControl::SetZone(zoneId);
}

void FootstepsZone::OnLeave(Collider& other) {
  if (IsPlayer(other)) FootstepsControl::SetZone(0);
}

}  // namespace gloam::game
