#pragma once
// The input of menus: the action asset content/input/Menu.json (map "Menu": Pause, Submit, Back,
// Up, Down, Left, Right and the left stick as Navigate), built and enabled once at game start
// beside the game's own map. Class-wide members only; each reads the actions when asked.

#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/input.h"

namespace gloam::game {

class MenuInput {
  GLOAM_STATIC_CLASS(MenuInput)
 public:
  static void Load(World& world);

  static bool Pause();   // pressed this frame: Escape, a gamepad's start button
  static bool Submit();  // Enter, Space, the south face button
  static bool Back();    // Escape, Backspace, the east face button
  // The direction stepped this frame (x right, y up; each -1, 0 or 1): arrow keys, the d-pad,
  // or the left stick as it crosses half way out.
  static Vec2 Step();
  // The asset's bindings (the display's hints name the pause key); none before Load.
  static std::vector<InputBinding> Bindings();

 private:
  static std::unique_ptr<ActionAsset> asset;
  static Vec2 stickBefore;
};

}  // namespace gloam::game
