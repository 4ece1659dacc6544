// Model files (.glb and .gltf), as the Model component's reader takes them; the files a .gltf
// names are never found, as when they are missing.

#include "engine/model/model_file.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gloam::ModelFileReader none = [](const std::string&, std::string&, std::string& why) {
    why = "no files while fuzzing";
    return false;
  };
  try {
    (void)gloam::ParseModelFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.glb", none);
  } catch (const gloam::ModelError&) {
  }
  return 0;
}
