#pragma once
// Where a run keeps the player's own files, by the XDG base-directory rules: settings under the
// config folder ($XDG_CONFIG_HOME, else ~/.config), pictures and other data under the data folder
// ($XDG_DATA_HOME, else ~/.local/share), logs under the state folder ($XDG_STATE_HOME, else
// ~/.local/state), each in a "gloam" folder of its own. A relative value of a variable is
// ignored, as the rules ask. Nothing is created here; writers create what they need.

#include <filesystem>
#include <optional>

namespace gloam::user_dirs {

// Each is nullopt when neither its variable nor HOME gives an absolute folder.
std::optional<std::filesystem::path> Config();
std::optional<std::filesystem::path> Data();
std::optional<std::filesystem::path> State();

}  // namespace gloam::user_dirs
