#pragma once
// The start scene's loader: its first frame (the first in which its object is active) loads the
// game scene, so every way back through the start scene begins a fresh run.

#include "engine/core.h"

namespace gloam::game {

class LoadMainScene : public Component {
  GLOAM_CLASS(LoadMainScene)
 public:
  void OnFirstFrame() override;
};

}  // namespace gloam::game
