/*
 * Publishes the platform queries to the reflection system and answers the two that need more than
 * a stored flag, the device name and the kind of build.
 */
#include "engine/platform/platform.h"

#include "engine/render/gl_device.h"

namespace gloam {

GLOAM_DESCRIBE(Platform, void) {
  r.ClassWide("targetFrameRate", &Platform::targetFrameRate);
  r.ClassWideProperty("graphicsDeviceName", &Platform::GraphicsDeviceName);
  r.ClassWideProperty("isAndroid", &Platform::IsAndroid);
  r.ClassWideProperty("isEditor", &Platform::IsEditor);
  r.ClassWideProperty("isDevelopmentBuild", &Platform::IsDevelopmentBuild);
}

std::string Platform::GraphicsDeviceName() {
  // Tested first, so the override wins even while a live context has a name of its own.
  if (deviceNameOverride) return *deviceNameOverride;
  if (const GlContextInfo* gl = GlDevice::Current()) return gl->renderer;
  return "none";
}

bool Platform::IsDevelopmentBuild() {
#ifdef GLOAM_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace gloam
