#pragma once
// Where a font file is: the content folder's fonts/ first (an installed game and the web build
// carry their font there), then the system's font folders below each of $XDG_DATA_HOME and
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share), at any depth, as distributions lay
// them out differently.

#include <filesystem>
#include <optional>
#include <string_view>

namespace gloam {

std::optional<std::filesystem::path> FindFontFile(std::string_view fileName);

}  // namespace gloam
