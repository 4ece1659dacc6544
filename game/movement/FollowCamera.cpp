/*
 * Leaves each frame's trailing to FollowStep and stores the target rotation it returns; without a
 * target the object stays as it is.
 */
#include "game/movement/FollowCamera.h"

#include "game/movement/Follow.h"

namespace gloam::game {

GLOAM_DESCRIBE(FollowCamera, Component) {
  r.Field("target", &FollowCamera::target);
  r.Field("smoothing", &FollowCamera::smoothing);
  r.Field("targetRotation", &FollowCamera::targetRotation);
}

void FollowCamera::OnFrame() {
  if (!target) return;
  targetRotation =
      FollowStep(transform(), target->transform(), smoothing, world().clock().frameTime);
}

}  // namespace gloam::game
