/*
 * Keeps one content root for the process, joins checked relative paths onto it and reads files
 * whole.
 */
#include "engine/core/content.h"

#include <fstream>
#include <sstream>

namespace gloam::content {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = "content";
  return root;
}
}  // namespace

void SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Root() { return RootPath(); }

std::optional<std::filesystem::path> Resolve(std::string_view relative) {
  const std::filesystem::path rel(relative);
  if (rel.empty() || rel.is_absolute()) return std::nullopt;
  // Any ".." part is refused, even in "a/../b", which would stay inside the root.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return RootPath() / rel;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file sets failbit on text, not on in, so it gives an empty string.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace gloam::content
