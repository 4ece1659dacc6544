#pragma once
// A small thing lying in the level that the player taps up: a battery or a pill. A tap from
// within 2 units plays the pick-up sound, switches off the object's first child, carries the
// object in front of the camera and turns it there for 3 seconds; then the thing is credited
// and the object removed. Taps from farther away, and any tap once it is taken, do nothing.
// Members choose the sound and the credit; the delayed calls keep the names both share.

#include "engine/audio.h"
#include "engine/core.h"
#include "game/scripting/ITap.h"

namespace gloam::game {

class SpinningPickUp : public Component, public ITap {
  GLOAM_CLASS(SpinningPickUp)
 public:
  bool pickedUp = false;

  void Tap() override;
  // Delayed calls: the spin in front of the camera, then the credit and the removal.
  void RotateBattery();
  void TakeBattery();

 protected:
  virtual SoundClipPtr PickUpSound() const = 0;
  virtual void Credit() = 0;
};

}  // namespace gloam::game
