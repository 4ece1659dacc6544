#include "engine/render/offscreen_context.h"

#include "engine/render/gl_device.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace gloam {

namespace {

// eglGetError also resets the error, so this must run right after the failing call and before any
// clean-up call to EGL.
std::string EglError(const char* step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(step) + " failed (EGL error " + code + ")";
}

// Core versions to try, newest first.
constexpr int kVersions[][2] = {{4, 6}, {4, 5}, {4, 3}, {4, 1}, {3, 3}};

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& why) {
#if GLOAM_GLES
  // The browser's EGL draws only into the page's canvas: pictures there come from the canvas'
  // own framebuffer (a windowed run's ReadFrame).
  why = "the browser has no offscreen OpenGL contexts";
  return nullptr;
#else
  // The surfaceless platform needs no display server, no device node and no window system.
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) {
    why = EglError("eglGetPlatformDisplay(surfaceless)");
    return nullptr;
  }
  if (!eglInitialize(display, nullptr, nullptr)) {
    why = EglError("eglInitialize");
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    why = EglError("eglBindAPI(OpenGL)");
    eglTerminate(display);
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // Surfaceless drivers may offer no config at all; a context without one is fine for FBOs.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs == 0) config = nullptr;
  EGLContext context = EGL_NO_CONTEXT;
  for (const auto& version : kVersions) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, version[0], EGL_CONTEXT_MINOR_VERSION,
                                 version[1], EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context = eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context != EGL_NO_CONTEXT) break;
  }
  if (context == EGL_NO_CONTEXT) {
    why = EglError("eglCreateContext(OpenGL 3.3 core or newer)");
    eglTerminate(display);
    return nullptr;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    why = EglError("eglMakeCurrent");
    eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  GlDevice::Announce();
  return std::unique_ptr<OffscreenContext>(new OffscreenContext(display, context));
#endif
}

OffscreenContext::~OffscreenContext() {
  // Withdrawn before the context is destroyed, so GL owners that outlive it skip their deletes.
  GlDevice::Withdraw();
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

}  // namespace gloam
