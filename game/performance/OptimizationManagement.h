#pragma once
// Applies the device's quality to the scene when created: shadows on the listed lights and the
// camera's post-processing layer.

#include "engine/core.h"
#include "engine/render.h"

#include <vector>

namespace gloam::game {

class OptimizationManagement : public Component {
  GLOAM_CLASS(OptimizationManagement)
 public:
  std::vector<Ref<Light>> lights;
  Ref<PostProcessLayer> postProcessing;

  void OnCreate() override;
};

}  // namespace gloam::game
