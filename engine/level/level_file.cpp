/*
 * Reads a level file into its data and line index, and turns a failed read or parse into a
 * LevelError that starts with the path.
 */
#include "engine/level/level_file.h"

#include "engine/core/content.h"

namespace gloam {

LevelFile LevelFile::Read(const std::filesystem::path& path) {
  std::string name = path.generic_string();
  std::string why;
  const std::optional<std::string> text = content::ReadText(path, &why);
  if (!text) throw LevelError(name + ": " + why);
  try {
    JsonText parsed = ParseJsonText(*text);
    return LevelFile(std::move(name), std::move(parsed.data), std::move(parsed.lines));
  } catch (const JsonTextError& e) {
    throw LevelError(name + ":" + std::to_string(e.line) + ": " + e.what());
  }
}

// The empty pointer gives the line where the outermost value starts.
LevelError LevelFile::Error(const JsonPointer& at, std::string_view what) const {
  return LevelError(name_ + ":" + std::to_string(lines_.LineOf(at)) + ": " + std::string(what));
}

}  // namespace gloam
