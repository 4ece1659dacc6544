#pragma once
// The game's second action asset, "SurvivalInput", with its map "Survival": using a spare
// battery and taking a pill, so that a player with a gamepad alone, or with keyboard and mouse
// alone, reaches what the display's buttons do on a touch screen. It stands beside GeneralInput,
// whose map "Game" stays as it is. Load builds and enables it once per run, before any scene
// loads; the properties poll its actions when they are read.

#include <memory>

#include "engine/core.h"
#include "engine/input.h"

namespace gloam::game {

class SurvivalInput {
  GLOAM_STATIC_CLASS(SurvivalInput)
 public:
  static std::unique_ptr<ActionAsset> asset;

  static void Load(World& world);

  static bool UseBattery();  // the use-battery action pressed this frame
  static bool UsePill();     // the take-pill action pressed this frame
};

}  // namespace gloam::game
