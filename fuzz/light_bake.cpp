// A scene's bake record (NAME.light/light.json), as the game reads it beside the scene, with a
// well-formed page and probe file beside it so that the reader gets past them.

#include "engine/lightmap.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("gloam-fuzz-" + std::to_string(getpid()) + ".light");
    std::filesystem::create_directories(path);
    std::string error;
    gloam::Image(4, 4).SavePng(path / "page0.png", error);
    std::ofstream(path / "probes.bin", std::ios::binary) << std::string(13 * 4, '\0');
    return path;
  }();
  std::ofstream(folder / "light.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    (void)gloam::ReadLightBake(folder);
  } catch (const gloam::BakeFileError&) {
  }
  return 0;
}
