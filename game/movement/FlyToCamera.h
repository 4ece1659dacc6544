#pragma once
// Things taken from the level fly up before the player's eyes: the object becomes a child of the
// main camera, keeping its world pose, and tweens to a pose in the camera's space. Without a main
// camera it logs a line and tweens in its own parent's space.

#include "engine/core.h"

namespace gloam::game {

// Starts the move to `position` and the shortest turn to the Euler angles `rotation`.
void FlyToCamera(SceneObject& object, const Vec3& position, const Vec3& rotation, float seconds);

}  // namespace gloam::game
