/*
 * Works out the player's folders from the environment on each call, without touching the disk.
 */
#include "engine/platform/user_dirs.h"

#include <cstdlib>

namespace gloam::user_dirs {

namespace {

// An unset, empty or relative variable falls through to HOME, which must be absolute too. With
// XDG_DATA_HOME unset and HOME=/h, Data gives /h/.local/share/gloam.
std::optional<std::filesystem::path> Folder(const char* variable, const char* underHome) {
  if (const char* value = std::getenv(variable); value && *value) {
    const std::filesystem::path path(value);
    if (path.is_absolute()) return path / "gloam";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    const std::filesystem::path path(home);
    if (path.is_absolute()) return path / underHome / "gloam";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> Config() { return Folder("XDG_CONFIG_HOME", ".config"); }
std::optional<std::filesystem::path> Data() { return Folder("XDG_DATA_HOME", ".local/share"); }
std::optional<std::filesystem::path> State() { return Folder("XDG_STATE_HOME", ".local/state"); }

}  // namespace gloam::user_dirs
