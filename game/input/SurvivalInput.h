#pragma once
// The game's own actions beside its specified map: the action asset
// content/input/SurvivalInput.json (map "Survival": UseBattery, UsePill, Focus and Notes), so
// that a player with a gamepad alone, or with keyboard and mouse alone, reaches what the
// display's buttons (use, focus, notes) do on a touch screen. It stands beside
// the game's own map, which stays as it is, and is built and enabled at game start and again
// whenever the player remaps a key.
// Class-wide members only; each reads its action when asked, and reads nothing while a menu
// holds the input.

#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/input.h"

namespace gloam::game {

class SurvivalInput {
  GLOAM_STATIC_CLASS(SurvivalInput)
 public:
  static void Load(World& world);

  static bool UseBattery();  // pressed this frame: R, a gamepad's west face button
  static bool UsePill();     // pressed this frame: Q, a gamepad's north face button
  static bool Focus();       // pressed this frame: the right mouse button, F
  static bool Notes();       // pressed this frame: Tab, N, a gamepad's view (select) button
  // The asset's bindings (the pause menu's key page lists them); none before Load.
  static std::vector<InputBinding> Bindings();

 private:
  static std::unique_ptr<ActionAsset> asset;
};

}  // namespace gloam::game
