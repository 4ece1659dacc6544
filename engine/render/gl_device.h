#pragma once
// The graphics context current on this thread, as far as the engine knows: whoever makes a
// context current (the offscreen context, the window) announces it, and withdraws it before the
// context goes. Code that may run with or without a context (compute, the renderer's clean-up,
// platform queries) asks here instead of calling into a driver that may not be there.

#include <string>

namespace gloam {

struct GlContextInfo {
  std::string renderer;  // the driver's device name (GL_RENDERER)
  int major = 0;
  int minor = 0;
  bool HasCompute() const { return major > 4 || (major == 4 && minor >= 3); }
};

class GlDevice {
 public:
  // A context has just been made current: reads its device name and version.
  static void Announce();
  static void Withdraw();
  // The current context, or nullptr when there is none.
  static const GlContextInfo* Current();
};

}  // namespace gloam
