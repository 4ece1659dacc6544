#pragma once
// The names a player knows for the controls of the game's bindings: "F", "Tab", "Right mouse",
// "A" or "Cross", "Right trigger" or "R2". Gamepad buttons are named as the pad of that family
// prints them; a pad of unknown family gets the most common pad's names.

#include <string>
#include <string_view>

#include "engine/input.h"

namespace gloam::game {

// A control path of a binding (<Keyboard>/tab, <Gamepad>/buttonSouth ...) as a player reads it.
std::string ControlDisplayName(std::string_view path, GamepadFamily family);

// The family whose names the game shows: the current gamepad's, else the first physical one's.
GamepadFamily ShownGamepadFamily(const InputSystem& input);

}  // namespace gloam::game
