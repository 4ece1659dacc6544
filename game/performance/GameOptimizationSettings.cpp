/*
 * Plain class-wide storage for the two switches, registered by name so that they can be reached as
 * data too.
 */
#include "game/performance/GameOptimizationSettings.h"

namespace gloam::game {

bool GameOptimizationSettings::enableShadows = false;
bool GameOptimizationSettings::enablePostProcessing = false;

GLOAM_DESCRIBE(GameOptimizationSettings, void) {
  r.ClassWide("enableShadows", &GameOptimizationSettings::enableShadows);
  r.ClassWide("enablePostProcessing", &GameOptimizationSettings::enablePostProcessing);
}

}  // namespace gloam::game
