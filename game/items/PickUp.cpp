/*
 * Starts the shared flight with the object's own target pose.
 */
#include "game/items/PickUp.h"

#include "game/movement/FlyToCamera.h"

namespace gloam::game {

GLOAM_DESCRIBE(PickUp, ScriptedEvent) {
  r.Field("moveTo", &PickUp::moveTo);
  r.Field("scaleTo", &PickUp::scaleTo);
  r.Field("rotateTo", &PickUp::rotateTo);
  r.Operation("PlayEvent", &PickUp::PlayEvent);
}

// The qualified name reaches the free function; unqualified, this method would be found instead.
void PickUp::FlyToCamera() { game::FlyToCamera(object(), moveTo, rotateTo, kFlight); }

}  // namespace gloam::game
