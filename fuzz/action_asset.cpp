// Input action assets, read into a running input system.

#include "engine/core.h"
#include "engine/input.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static gloam::World world;
  try {
    (void)gloam::ActionAsset::FromText(world.Get<gloam::InputSystem>(),
                                       std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const gloam::ValueError&) {  // ActionAssetError among them
  }
  return 0;
}
