#pragma once
// The game's action assets live in content/input/ as JSON files; the player's remapped bindings
// (Settings::bindings, by binding id) replace the files' own control paths as they are read.

#include <string_view>

#include "engine/input.h"

namespace gloam::game {

// The asset file below the content folder, remapped. Throws ActionAssetError when it is missing
// or not JSON; whatever else is wrong in it the asset reader names.
Json ReadActionAssetFile(std::string_view relativePath);

}  // namespace gloam::game
