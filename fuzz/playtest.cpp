// Playtest scripts, as `gloam --script` reads them before anything runs.

#include "engine/core.h"
#include "engine/playtest.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const gloam::Json script =
        gloam::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size)).data;
    (void)gloam::playtest::ParseScript(script);
  } catch (const gloam::JsonTextError&) {
  } catch (const gloam::playtest::ScriptError&) {
  }
  return 0;
}
