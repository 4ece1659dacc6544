// Animator controllers, as a controller file or an inline definition is read.

#include "engine/anim.h"
#include "engine/core.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const gloam::Json definition =
        gloam::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size)).data;
    (void)gloam::AnimatorController::Parse(definition, "fuzz.json");
  } catch (const gloam::JsonTextError&) {
  } catch (const gloam::ValueError&) {
  }
  return 0;
}
