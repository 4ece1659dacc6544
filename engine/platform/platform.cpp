/*
 * Gives the reflection system access by name to the platform's class-wide state, and answers the
 * queries that take more than reading one variable.
 */
#include "engine/platform/platform.h"

#include <algorithm>

#include "engine/render/gl_device.h"

namespace gloam {

GLOAM_DESCRIBE(Platform, void) {
  r.ClassWide("targetFrameRate", &Platform::targetFrameRate);
  r.ClassWide("frameRateCap", &Platform::frameRateCap);
  r.ClassWide("windowFocused", &Platform::windowFocused);
  r.ClassWide("backRequested", &Platform::backRequested);
  r.ClassWide("touchscreen", &Platform::touchscreen);
  r.ClassWide("pointerCaptured", &Platform::pointerCaptured);
  r.ClassWide("quitRequested", &Platform::quitRequested);
  r.ClassWideProperty("graphicsDeviceName", &Platform::GraphicsDeviceName);
  r.ClassWideProperty("isAndroid", &Platform::IsAndroid);
  r.ClassWideProperty("isEditor", &Platform::IsEditor);
  r.ClassWideProperty("isDevelopmentBuild", &Platform::IsDevelopmentBuild);
}

std::string Platform::GraphicsDeviceName() {
  if (deviceNameOverride) return *deviceNameOverride;
  if (const GlContextInfo* gl = GlDevice::Current()) return gl->renderer;
  return "none";
}

// Zero or less counts as unset on either side: target -1 with cap 30 gives 30, and target 144 with
// cap 60 gives 60. Without a cap the target passes through, -1 included, for FramePacer::Budget to
// interpret.
int Platform::PacedFrameRate() {
  if (frameRateCap <= 0) return targetFrameRate;
  return targetFrameRate <= 0 ? frameRateCap : std::min(targetFrameRate, frameRateCap);
}

bool Platform::IsDevelopmentBuild() {
#ifdef GLOAM_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace gloam
