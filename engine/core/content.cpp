/*
 * Turns content-relative names into paths below one process-wide root and reads whole files up to
 * a size cap. Resolve judges only the path and ReadText only the file it is handed, so a name from
 * level data has to pass through Resolve before it is read.
 */
#include "engine/core/content.h"

#include <algorithm>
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
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  std::filesystem::path path = RootPath() / rel;
  // Links inside the folder may lead anywhere inside it, not out of it.
  std::error_code rootError, targetError;
  const auto root = std::filesystem::weakly_canonical(RootPath(), rootError);
  const auto target = std::filesystem::weakly_canonical(path, targetError);
  if (rootError || targetError) return path;  // nothing to follow: reading reports what is missing
  // Compares whole path components: with the root /a/content, the target /a/content2/x differs at
  // "content" and is refused, where a comparison of string prefixes would let it pass.
  const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  if (rootEnd != root.end()) return std::nullopt;
  return path;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why) {
  const auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return fail("no such file");
  if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
  // When file_size fails it returns the largest uintmax_t, so that case is refused here too.
  if (std::filesystem::file_size(path, error) > kMaxFileBytes) return fail("larger than 64 MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  // The size is checked again because the file may have grown since file_size. An empty file sets
  // failbit on `text` only, so it still reads as an empty string.
  if (in.bad() || text.str().size() > kMaxFileBytes) return fail("cannot be read");
  return text.str();
}

}  // namespace gloam::content
