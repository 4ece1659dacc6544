#pragma once
// The player's footsteps: a walk loop that plays while the character mover's horizontal speed
// is above 0.2 and stops at or below it. The floor zone picks the loop from walkClips (0 is the
// default floor); a zone change while walking restarts the loop with the new floor's clip.
// curZone is class-wide and outlives a reload of the scene.

#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"

namespace gloam::game {

class FootstepsControl : public Component {
  GLOAM_CLASS(FootstepsControl)
 public:
  static constexpr float kWalkSpeed = 0.2f;

  static inline Ref<FootstepsControl> instance;
  static inline int curZone = 0;

  std::vector<SoundClipPtr> walkClips;  // by floor zone
  Ref<CharacterMover> playerController;
  Ref<AudioSource> playerFootsteps;
  bool isPlaying = false;

  static void SetZone(int which);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Starts the current floor's loop from its beginning.
  void StartLoop();
  int reportedZone_ = -1;  // the bad zone id last logged, so a walk does not log every step
};

}  // namespace gloam::game
