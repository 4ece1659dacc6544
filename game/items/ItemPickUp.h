#pragma once
// An item the player takes and turns in the hands: it flies up in front of the camera and takes
// the display pose rotateTo (0.5 s), spins through rotateBy turns about each axis (2.5 s), and
// from 2 s on shrinks by the factors scaleTo, for 0.5 s per unit of scale change, until the item
// object goes at 3 s (a long shrink is cut off there). Taking it stops any animator on it and
// marks finishReqs done; that is all it gives the player.

#include "game/items/PickUp.h"

namespace gloam::game {

class ItemPickUp : public PickUp {
  GLOAM_CLASS(ItemPickUp)
 public:
  Vec3 rotateBy{0, 0, 0};  // turns about each Euler axis, whole or fractional

  static constexpr float kShrinkDelay = 2;
  static constexpr float kShrinkPerUnit = 0.5f;  // seconds per unit of scale change
  static constexpr float kSpin = 2.5f;

  // Delayed calls: the spin, then the removal of the item.
  void RotateItem();
  void TakeItem();

 protected:
  void Play() override;
};

}  // namespace gloam::game
