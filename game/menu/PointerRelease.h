#pragma once
// Where a captured mouse pointer must be let go although the pause menu is closed: while a
// screen that the player works with the pointer is up — the notes screen, the death screen with
// its restart button, the end screen.

#include "engine/core.h"

namespace gloam::game {

bool ScreenNeedsPointer();

}  // namespace gloam::game
