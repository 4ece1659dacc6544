/*
 * Gives events one common test for the player, one way to drop their trigger volumes and one way
 * to record finished requirements; an empty name list records nothing.
 */
#include "game/scripting/EventSteps.h"

#include "engine/physics.h"
#include "game/scripting/Requirements.h"

namespace gloam::game {

bool IsPlayer(const Collider& collider) { return collider.object().HasTag("Player"); }

void RemoveTriggerVolumes(SceneObject& object) {
  for (Collider* collider : object.GetAll<Collider>())
    if (collider->IsVolume()) object.world().Remove(*collider);
}

void MarkDone(const std::vector<std::string>& names) {
  for (const std::string& name : names) Requirements::SetDone(name, true);
}

}  // namespace gloam::game
