#pragma once
// Makes its object trail a target's position and rotation with smoothing, so that something
// carried with the view lags softly behind head turns.

#include "engine/core.h"

namespace gloam::game {

class FollowCamera : public Component {
  GLOAM_CLASS(FollowCamera)
 public:
  Ref<SceneObject> target;
  float smoothing = 5;
  Quat targetRotation{1, 0, 0, 0};

  void OnFrame() override;
};

}  // namespace gloam::game
