#pragma once
// Where level data lives (the content/ folder), for every module that reads files from it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::content {

void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();
// The path of a file below the content root, e.g. Resolve("scenes/gameScene.json").
// Refuses paths that climb out of the root ("..") or are absolute: level data names files
// inside content/ only.
std::optional<std::filesystem::path> Resolve(std::string_view relative);
// The whole file, or nullopt when it is missing or unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& path);

}  // namespace gloam::content
