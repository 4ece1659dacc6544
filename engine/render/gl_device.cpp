/*
 * Keeps a single record of the announced context, which Announce fills by querying the driver, so
 * the context must already be current. A pointer from Current is good only until Withdraw.
 */
#include "engine/render/gl_device.h"

#include "engine/render/gl.h"

#include <optional>

namespace gloam {

namespace {
std::optional<GlContextInfo>& State() {
  static std::optional<GlContextInfo> state;
  return state;
}
}  // namespace

void GlDevice::Announce() {
  GlContextInfo info;
  // glGetString returns null on failure, which must not reach std::string.
  if (const GLubyte* name = glGetString(GL_RENDERER)) info.renderer = reinterpret_cast<const char*>(name);
  glGetIntegerv(GL_MAJOR_VERSION, &info.major);
  glGetIntegerv(GL_MINOR_VERSION, &info.minor);
  State() = std::move(info);
}

void GlDevice::Withdraw() { State().reset(); }

const GlContextInfo* GlDevice::Current() { return State() ? &*State() : nullptr; }

}  // namespace gloam
