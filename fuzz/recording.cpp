// Recordings, as `gloam --replay` reads them before anything plays: the input is written as a
// recording file and checked line by line; whatever it accepts is then played into a World's
// input, as a replay feeds it.

#include "app/recording.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("gloam-fuzz-recording-" + std::to_string(getpid()))).string();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    gloam::app::Replayer replayer(file);
    gloam::World world;
    for (long long frame = 0; frame < std::min<long long>(replayer.Frames(), 64); ++frame)
      world.Frame(replayer.BeforeFrame(world));
  } catch (const std::exception&) {
  }
  return 0;
}
