#pragma once
// An OpenGL core context without any display or window (EGL, surfaceless): headless runs and
// tests draw into framebuffer objects with it. The context is current on the creating thread for
// as long as the object lives.

#include <memory>
#include <string>

namespace gloam {

class OffscreenContext {
 public:
  // The highest core version the driver offers (at least 3.3), made current; nullptr, with the
  // reason in `why`, when no such context can be had.
  static std::unique_ptr<OffscreenContext> Create(std::string& why);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

 private:
  OffscreenContext(void* display, void* context) : display_(display), context_(context) {}
  void* display_;
  void* context_;
};

}  // namespace gloam
