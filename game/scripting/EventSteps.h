#pragma once
// Steps that every scripted event shares, whether or not it follows the whole trigger pattern.

#include <string>
#include <vector>

#include "engine/core.h"

namespace gloam::game {

// True for the player's collider: only the object tagged "Player" sets events off.
bool IsPlayer(const Collider& collider);
// Removes the trigger volumes of the object; its solid colliders stay.
void RemoveTriggerVolumes(SceneObject& object);
// Marks every name done in the live registry.
void MarkDone(const std::vector<std::string>& names);

}  // namespace gloam::game
