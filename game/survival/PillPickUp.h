#pragma once
// A pill lying in the level: tapped up, it spins in front of the camera and then adds one to the
// fear meter's count.

#include "game/survival/SpinningPickUp.h"

namespace gloam::game {

class PillPickUp : public SpinningPickUp {
  GLOAM_CLASS(PillPickUp)

 protected:
  SoundClipPtr PickUpSound() const override;
  void Credit() override;
};

}  // namespace gloam::game
