#pragma once
// Where level data lives (the content/ folder), and the one way every module reads files: a
// path that level data names may lead to a FIFO, a device or a huge file, and reading such a
// thing would hang or fill the memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::content {

void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();
// The largest file any reader takes.
inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// The path of a file below the content root, e.g. Resolve("scenes/gameScene.json").
// Refuses paths that climb out of the root ("..", or a link that leads outside it) or are
// absolute: level data names files inside content/ only.
std::optional<std::filesystem::path> Resolve(std::string_view relative);
// The whole file when it is a regular file (links followed) of at most kMaxFileBytes; else
// nullopt, and `why` says why ("no such file", "not a regular file", "larger than 64 MiB", ...).
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace gloam::content
