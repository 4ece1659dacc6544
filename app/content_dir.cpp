/*
 * Picks the first directory that exists from a fixed list of places. A folder named by the caller
 * is final: when it is not a directory the search ends empty and tries no other place.
 */
#include "app/content_dir.h"

#include <system_error>

namespace gloam::app {

namespace {
bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::filesystem::path BinaryDir(const char* argv0) {
  std::error_code ec;
  // The link names the running binary even when argv0 is a bare command name found through PATH.
  // If it cannot be read, argv0 is resolved against the working directory.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return std::filesystem::absolute(argv0 ? argv0 : "", ec).parent_path();
}
}  // namespace

std::optional<std::filesystem::path> FindContentDir(const std::optional<std::string>& dataDir,
                                                    const char* argv0) {
  if (dataDir) {
    if (IsDir(*dataDir)) return std::filesystem::path(*dataDir);
    return std::nullopt;
  }
  const auto binaryDir = BinaryDir(argv0);
  for (const auto& candidate : {binaryDir / "content", binaryDir / ".." / "share" / "gloam" / "content",
                                std::filesystem::path("content")})
    if (IsDir(candidate)) return candidate;
  return std::nullopt;
}

}  // namespace gloam::app
