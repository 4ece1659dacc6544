// Autopilot routes, as `gloam validate NAME.route.json` and `--autopilot` read them.

#include "game/autopilot/Route.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("gloam-fuzz-" + std::to_string(getpid()) + ".route.json")).string();
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before ReadRoute() opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Only RouteError counts as a normal rejection; another exception escapes and ends the run.
  try {
    (void)gloam::game::ReadRoute(file);
  } catch (const gloam::game::RouteError&) {
  }
  return 0;
}
