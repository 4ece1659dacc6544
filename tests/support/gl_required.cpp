/*
 * OpenGL counts as required unless GLOAM_REQUIRE_GL is unset, empty or exactly "0".
 */
#include "gl_required.h"

#include <cstdlib>
#include <string_view>

namespace gloam::testing {

bool GlRequired() {
  const char* value = std::getenv("GLOAM_REQUIRE_GL");
  return value && *value && std::string_view(value) != "0";
}

}  // namespace gloam::testing
