#pragma once
// The countdown of a gas trap. While its object is active it counts 25 s of game time down; with
// fewer than 9 s left the player coughs (once), and at 0 the player dies with the camera's
// "DieAnim1", the death screen 2.5 s later, and the object switches itself off. While the object
// is inactive the countdown stands still and resumes where it stopped; it starts from 25 only on
// the component's first frame.

#include "engine/audio.h"
#include "engine/core.h"

namespace gloam::game {

class DeathByGas : public Component {
  GLOAM_CLASS(DeathByGas)
 public:
  static constexpr float kCountdown = 25;
  static constexpr float kCoughBelow = 9;
  static constexpr float kDeathScreenAfter = 2.5f;

  SoundClipPtr coughClip;
  float timeLeft = kCountdown;
  bool playingCough = false;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace gloam::game
