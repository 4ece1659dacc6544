#pragma once
// Keeps the blink object (eyelids drawn over the view) turned with the main camera, tipped 90
// degrees about the camera's sideways axis so that its up axis points along the view.

#include "engine/core.h"

namespace gloam::game {

class BlinkEffect : public Component {
  GLOAM_CLASS(BlinkEffect)
 public:
  Ref<SceneObject> camera;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace gloam::game
