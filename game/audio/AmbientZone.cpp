/*
 * Passes the player's entry into a trigger on to the parent's AmbientManager, which is looked up
 * once on the first frame. Until it is found, entering does nothing.
 */
#include "game/audio/AmbientZone.h"

#include "game/audio/AmbientManager.h"
#include "game/scripting/EventSteps.h"

namespace gloam::game {

GLOAM_DESCRIBE(AmbientZone, Component) {
  r.Field("zoneId", &AmbientZone::zoneId);
  r.Field("manager", &AmbientZone::manager);
}

void AmbientZone::OnFirstFrame() {
  SceneObject* parent = object().Parent();
  // Replaces any manager set through the field.
  manager = parent ? parent->Get<AmbientManager>() : nullptr;
  if (!manager) world().log().Warning(object().Path() + "/AmbientZone: the parent object has no AmbientManager");
}

void AmbientZone::OnEnter(Collider& other) {
  if (IsPlayer(other) && manager) manager->EnterZone(zoneId);
}

}  // namespace gloam::game
