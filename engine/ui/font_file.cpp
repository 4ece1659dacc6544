/*
 * Finds a font file by its name, first in the content's fonts folder and then below the user's and
 * the shared font directories. The first match wins, so a font in the content hides an installed
 * one.
 */
#include "engine/ui/font_file.h"

#include "engine/core/content.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace gloam {

namespace {

std::vector<std::filesystem::path> SystemFontDirs() {
  std::vector<std::filesystem::path> dirs;
  // HOME counts only when XDG_DATA_HOME is unset or empty.
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
    dirs.emplace_back(std::filesystem::path(home) / "fonts");
  } else if (const char* user = std::getenv("HOME"); user && *user) {
    dirs.emplace_back(std::filesystem::path(user) / ".local/share/fonts");
  }
  const char* shared = std::getenv("XDG_DATA_DIRS");
  std::string list = shared && *shared ? shared : "/usr/local/share:/usr/share";
  for (std::size_t start = 0; start <= list.size();) {
    // The last entry has no colon after it, so min turns npos into the list's end. "/a::/b" gives
    // /a/fonts and /b/fonts, the empty entry being skipped.
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start) dirs.emplace_back(std::filesystem::path(list.substr(start, end - start)) / "fonts");
    start = end + 1;
  }
  return dirs;
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::filesystem::path> FindBelow(const std::filesystem::path& dir, std::string_view fileName) {
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(
      dir, std::filesystem::directory_options::skip_permission_denied, ec);
  // A missing directory sets ec and skips the loop. An error while advancing ends the search of
  // this directory only, without throwing, and the caller goes on to the next.
  for (const std::filesystem::recursive_directory_iterator end; !ec && it != end; it.increment(ec))
    if (it->path().filename() == fileName && IsFile(it->path())) return it->path();
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FindFontFile(std::string_view fileName) {
  if (const auto inContent = content::Resolve("fonts/" + std::string(fileName)); inContent && IsFile(*inContent))
    return inContent;
  for (const auto& dir : SystemFontDirs())
    if (auto found = FindBelow(dir, fileName)) return found;
  return std::nullopt;
}

}  // namespace gloam
