/*
 * Starts and stops the walk loop when the mover's speed crosses a threshold, with isPlaying making
 * each crossing act once. SetZone() is class-wide and reaches the live component through instance,
 * which is set on its first frame.
 */
#include "game/audio/FootstepsControl.h"

#include <cmath>

namespace gloam::game {

GLOAM_DESCRIBE(FootstepsControl, Component) {
  r.ClassWide("instance", &FootstepsControl::instance);
  r.ClassWide("curZone", &FootstepsControl::curZone);
  r.Field("walkClips", &FootstepsControl::walkClips);
  r.Field("playerController", &FootstepsControl::playerController);
  r.Field("playerFootsteps", &FootstepsControl::playerFootsteps);
  r.Field("isPlaying", &FootstepsControl::isPlaying);
  r.ClassOperation("SetZone", &FootstepsControl::SetZone);
}

void FootstepsControl::OnFirstFrame() { instance = this; }

void FootstepsControl::OnFrame() {
  if (!playerController) return;
  const Vec3 velocity = playerController->Velocity();
  // Vertical speed is left out, so falling straight down makes no steps: (0.15, -5, 0.1) counts as
  // about 0.18.
  const float horizontal = std::hypot(velocity.x, velocity.z);
  if (horizontal > kWalkSpeed && !isPlaying) {
    isPlaying = true;
    StartLoop();
  } else if (horizontal <= kWalkSpeed && isPlaying) {
    isPlaying = false;
    if (playerFootsteps) playerFootsteps->Stop();
  }
}

void FootstepsControl::SetZone(int which) {
  // Stored before the checks, so a zone set while standing still, or before an instance exists, is
  // used by the next StartLoop().
  curZone = which;
  FootstepsControl* live = instance.get();
  if (!live || !live->isPlaying) return;
  if (live->playerFootsteps) live->playerFootsteps->Stop();
  live->StartLoop();
}

void FootstepsControl::StartLoop() {
  AudioSource* source = playerFootsteps.get();
  if (!source) return;
  // curZone is class-wide and may not fit this component's list, so it is checked before indexing.
  const bool known = curZone >= 0 && curZone < static_cast<int>(walkClips.size());
  if (!known && reportedZone_ != curZone) {
    reportedZone_ = curZone;
    world().log().Warning(object().Path() + "/FootstepsControl: floor zone " + std::to_string(curZone) +
                       " is not in walkClips (" + std::to_string(walkClips.size()) + " listed)");
  }
  source->loop = true;
  // An unknown floor clears the clip rather than keeping the previous floor's sound.
  source->clip = known ? walkClips[curZone] : nullptr;
  source->Play();
}

}  // namespace gloam::game
