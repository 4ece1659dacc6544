#pragma once
// A light that trails the camera like FollowCamera and mirrors the flashlight every frame: on
// when the flashlight shines, with its intensity, range, cone angle and colour.

#include "engine/core.h"
#include "engine/render.h"

namespace gloam::game {

class PickupLight : public Component {
  GLOAM_CLASS(PickupLight)
 public:
  Ref<SceneObject> target;
  float smoothing = 5;
  Ref<Light> flashLight;
  Ref<Light> light;
  Quat targetRotation{1, 0, 0, 0};

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace gloam::game
