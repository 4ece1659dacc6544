// Sound recipes, as a recipe file or an inline clip is synthesised.

#include "engine/audio.h"
#include "engine/core.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const gloam::Json recipe =
        gloam::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size)).data;
    (void)gloam::Synthesise(recipe);
  } catch (const gloam::JsonTextError&) {
  } catch (const gloam::ValueError&) {
  }
  return 0;
}
