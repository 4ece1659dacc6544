/*
 * Reads a level file into its parsed data and a line index made from the same text, so that later
 * errors can be placed by JSON pointer. Failures to read or parse leave as LevelError.
 */
#include "engine/level/level_file.h"

#include "engine/core/content.h"

namespace gloam {

LevelFile LevelFile::Read(const std::filesystem::path& path) {
  std::string name = path.generic_string();
  std::error_code missing;
  if (!std::filesystem::is_regular_file(path, missing)) throw LevelError(name + ": no such file");
  const std::optional<std::string> text = content::ReadText(path);
  if (!text) throw LevelError(name + ": cannot read the file");
  try {
    // Parsing comes first because the line index expects valid JSON.
    Json data = Json::parse(*text);
    JsonLines lines(*text);
    return LevelFile(std::move(name), std::move(data), std::move(lines));
  } catch (const Json::parse_error& e) {
    // The parser's own text says where it stopped ("parse error at line 3, column 7: ...");
    // drop its "[json.exception.parse_error.101] " prefix.
    std::string what = e.what();
    if (const std::size_t close = what.find("] "); what.starts_with("[") && close != what.npos)
      what.erase(0, close + 2);
    // The parser counts bytes from 1: byte 5 is offset 4. A 0 stays 0 rather than wrapping around.
    const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    throw LevelError(name + ":" + std::to_string(LineAt(*text, offset)) + ": " + what);
  }
}

LevelError LevelFile::Error(const JsonPointer& at, std::string_view what) const {
  return LevelError(name_ + ":" + std::to_string(lines_.LineOf(at)) + ": " + std::string(what));
}

// The replace handler matters: by default dump throws on invalid UTF-8, which would hide the error
// being reported.
std::string Quoted(std::string_view text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gloam
