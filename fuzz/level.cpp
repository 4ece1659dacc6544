// Scenes and templates: the input is written as a scene file and as a template of the same name,
// so that a scene entry {"template": "x"} reads it too, and validated as `gloam validate` does.

#include "engine/level.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root = [] {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("gloam-fuzz-level-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "templates");
    gloam::content::SetRoot(folder);
    return folder;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* file : {"scenes/x.json", "templates/x.json"})
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
  (void)gloam::ValidateScene("x");
  return 0;
}
