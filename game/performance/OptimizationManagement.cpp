/*
 * Copies the class-wide switches onto the scene's components once, in OnCreate, so changing a
 * switch later does not reach components already set up. Empty references are skipped.
 */
#include "game/performance/OptimizationManagement.h"

#include "game/performance/GameOptimizationSettings.h"

namespace gloam::game {

GLOAM_DESCRIBE(OptimizationManagement, Component) {
  r.Field("lights", &OptimizationManagement::lights);
  r.Field("postProcessing", &OptimizationManagement::postProcessing);
}

void OptimizationManagement::OnCreate() {
  for (const Ref<Light>& light : lights)
    if (light) light->shadows = GameOptimizationSettings::enableShadows ? ShadowMode::Soft : ShadowMode::None;
  if (postProcessing) postProcessing->SetEnabled(GameOptimizationSettings::enablePostProcessing);
}

}  // namespace gloam::game
