#pragma once
// A spare battery lying in the level: tapped up, it spins in front of the camera and then adds
// one to the battery bar's count.

#include "game/survival/SpinningPickUp.h"

namespace gloam::game {

class BatteryPickUp : public SpinningPickUp {
  GLOAM_CLASS(BatteryPickUp)

 protected:
  SoundClipPtr PickUpSound() const override;
  void Credit() override;
};

}  // namespace gloam::game
