#include "game/items/PickUp.h"

#include "engine/render/camera.h"
#include "engine/tween.h"

namespace gloam::game {

GLOAM_DESCRIBE(PickUp, ScriptedEvent) {
  r.Field("moveTo", &PickUp::moveTo);
  r.Field("scaleTo", &PickUp::scaleTo);
  r.Field("rotateTo", &PickUp::rotateTo);
  r.Operation("PlayEvent", &PickUp::PlayEvent);
}

void PickUp::FlyToCamera() {
  if (Camera* camera = Camera::Main())
    object().SetParent(&camera->object(), true);
  else
    world().log().Line(object().Path() + ": " + Class().Name() +
                       " finds no main camera to fly to");
  TweenSystem& tweens = world().Get<TweenSystem>();
  tweens.LocalMoveTo(object(), moveTo, kFlight);
  tweens.LocalRotateTo(object(), rotateTo, kFlight);
}

}  // namespace gloam::game
