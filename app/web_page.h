#pragma once
// The browser build's opening from the page into the running game: JavaScript (the page, and
// `make test-web` through the DevTools protocol) reads any playtest address
// (engine/playtest/address.h) as JSON text:
//   Module.ccall('gloam_read', 'string', ['string'], ['PlayerController::localPlayer.lookX'])
// answers {"value": ...} or {"error": "why"}. Reading only: the page cannot change the game but
// for telling it of a back gesture (gloam_back) and of the screen's safe area (gloam_safe_area,
// the insets in canvas pixels: left, top, right, bottom).

#include "engine/core.h"

namespace gloam::app {

// From now on gloam_read answers from this World.
void ExposeToPage(World& world);

}  // namespace gloam::app
