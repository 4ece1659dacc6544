#pragma once
// Immediate controls of the scene's look, for wiring in level data (end actions, buttons): the
// fog colour and distances, the ambient light and the main camera's field of view. They set the
// value at once and leave running fog changes alone, which overwrite it on their next update.

#include "engine/core.h"

namespace gloam::game {

class FogControl : public Component {
  GLOAM_CLASS(FogControl)
 public:
  void ChangeFogColor(Color value);
  void ChangeFogNear(float value);
  void ChangeFogFar(float value);
  void ChangeFoV(float value);
  void ChangeAmbientColor(Color value);
};

}  // namespace gloam::game
