#pragma once
// The soft follow shared by the camera followers: position closes a share of the gap each frame,
// rotation turns a share of the way to the target's.

#include "engine/core.h"

namespace gloam::game {

// Moves `self` towards `target` for one frame of `dt` seconds; returns the target's rotation.
Quat FollowStep(Transform& self, const Transform& target, float smoothing, float dt);

// The normalised linear interpolation of two rotations, the short way round.
Quat Nlerp(const Quat& from, const Quat& to, float t);

}  // namespace gloam::game
