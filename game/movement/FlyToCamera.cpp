/*
 * Reparents an object to the camera and starts two tweens of equal length on its local pose.
 */
#include "game/movement/FlyToCamera.h"

#include "engine/render/camera.h"
#include "engine/tween.h"

namespace gloam::game {

void FlyToCamera(SceneObject& object, const Vec3& position, const Vec3& rotation, float seconds) {
  if (Camera* camera = Camera::Viewer())
    object.SetParent(&camera->object(), true);
  else
    object.world().log().Warning(object.Path() + ": no main camera to fly to");
  // Started after SetParent, because the end pose is meant in the new parent's space.
  TweenSystem& tweens = object.world().Get<TweenSystem>();
  tweens.LocalMoveTo(object, position, seconds);
  tweens.LocalRotateTo(object, rotation, seconds);
}

}  // namespace gloam::game
