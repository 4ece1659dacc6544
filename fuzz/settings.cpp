// The player's settings file: whatever it holds is read (dropping what does not fit), and what
// was read survives a save and a reload unchanged.

#include "game/settings/Settings.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("gloam-fuzz-settings-" + std::to_string(getpid()))).string();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  using gloam::game::Settings;
  {
    gloam::World world;
    Settings::Load(file, world.log());
    const gloam::Json read = Settings::ToJson();
    if (!Settings::Save(world.log())) std::abort();
    gloam::World again;  // the defaults, then the saved file
    Settings::Load(file, again.log());
    if (Settings::ToJson() != read || !again.log().Lines().empty()) std::abort();  // the round trip lost something
  }
  return 0;
}
