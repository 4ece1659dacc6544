#pragma once
// The player's reach: on the camera's object, it casts a ray every frame from the camera through
// the pointer, or through the screen centre (the crosshair) while a gamepad is in use, and in the
// frame the tap is pressed it taps the first ITap component of the object hit. The hit object is
// the rigid body's, when the collider belongs to one. Control locks do not apply: tapping works
// while movement and look are taken away.

#include "engine/core.h"
#include "engine/render/camera.h"
#include "game/input/GamepadManager.h"

namespace gloam::game {

class RaycastInteractor : public Component {
  GLOAM_CLASS(RaycastInteractor)
 public:
  float maxDistance = 10;
  Ref<GamepadManager> gamepadManager;

  void OnCreate() override;
  void OnFrame() override;

  // The screen point the tap ray goes through this frame.
  Vec2 AimPoint();

 private:
  Ref<Camera> camera;
};

}  // namespace gloam::game
