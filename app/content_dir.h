#pragma once
// Finding the content/ folder: --data DIR, else beside the binary (a build tree), else where
// `cmake --install` puts it (PREFIX/share/gloam/content for PREFIX/bin/gloam), else in the
// working directory.

#include <filesystem>
#include <optional>
#include <string>

namespace gloam::app {

std::optional<std::filesystem::path> FindContentDir(const std::optional<std::string>& dataDir,
                                                    const char* argv0);

}  // namespace gloam::app
