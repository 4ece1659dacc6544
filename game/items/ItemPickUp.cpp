#include "game/items/ItemPickUp.h"

#include "engine/anim.h"
#include "engine/tween.h"

namespace gloam::game {

GLOAM_DESCRIBE(ItemPickUp, PickUp) {
  r.Field("rotateBy", &ItemPickUp::rotateBy);
  r.Operation("RotateItem", &ItemPickUp::RotateItem);
  r.Operation("TakeItem", &ItemPickUp::TakeItem);
}

void ItemPickUp::Play() {
  // Disabled at once, not only removed at the end of the frame, so that no pose of an idle
  // animation lands on the item after it has been parented to the camera.
  if (Animator* idle = object().Get<Animator>()) {
    idle->SetEnabled(false);
    world().Remove(*idle);
  }
  FlyToCamera();
  world()
      .Get<TweenSystem>()
      .ScaleBy(object(), scaleTo, kShrinkPerUnit)
      .SetEase(Ease::InOutSine)
      .SetDelay(kShrinkDelay);
  Schedule("RotateItem", kFlight);
}

void ItemPickUp::RotateItem() {
  world()
      .Get<TweenSystem>()
      .LocalRotateTo(object(), rotateBy * 360.0f, kSpin, RotateMode::Euler)
      .SetEase(Ease::Linear);
  Schedule("TakeItem", kSpin);
}

void ItemPickUp::TakeItem() { world().Remove(object()); }

}  // namespace gloam::game
