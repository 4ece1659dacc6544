#pragma once
// The quality chosen for this device: both switches start off and are set together.

#include "engine/core.h"

namespace gloam::game {

class GameOptimizationSettings {
  GLOAM_STATIC_CLASS(GameOptimizationSettings)
 public:
  static bool enableShadows;
  static bool enablePostProcessing;
};

}  // namespace gloam::game
