#pragma once
// One level file (a scene or a template), read and parsed, with what its error messages need:
// the name to show and the line of every value.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/json_text.h"
#include "engine/level/level_error.h"

namespace gloam {

class LevelFile {
 public:
  // Throws LevelError when the file is missing, unreadable or not JSON.
  static LevelFile Read(const std::filesystem::path& path);

  const std::string& Name() const { return name_; }
  const Json& Data() const { return data_; }
  // "file:line: what", the line being where the value at `at` starts.
  LevelError Error(const JsonPointer& at, std::string_view what) const;

 private:
  LevelFile(std::string name, Json data, JsonLines lines)
      : name_(std::move(name)), data_(std::move(data)), lines_(std::move(lines)) {}
  std::string name_;
  Json data_;
  JsonLines lines_;
};

}  // namespace gloam
