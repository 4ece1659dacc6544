/*
 * Opens an SDL window with an OpenGL context and ties both, with SDL's video subsystem, to the
 * lifetime of one Window. The constructor acquires them in order and ends by announcing the
 * context to GlDevice; the destructor takes the same steps backwards.
 */
#include "engine/platform/window.h"

#include "engine/render/gl_device.h"

#include <SDL.h>

#include <stdexcept>

namespace gloam {

namespace {
#if GLOAM_GLES
// The browser's WebGL 2 is OpenGL ES 3.0.
constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr int kVersions[][2] = {{3, 0}};
#else
constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr int kVersions[][2] = {{4, 6}, {4, 5}, {4, 3}, {4, 1}, {3, 3}};
#endif
}  // namespace

Window::Window(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("no video: ") + SDL_GetError());
  // These are set before the window is created, because SDL chooses the window's pixel format from
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    // Copied before the clean-up, since later SDL calls may replace the message. A constructor
    // that throws gets no destructor call, so it undoes its steps here.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + error);
  }
  for (const auto& version : kVersions) {
    // A driver that stops at 4.1 fails the first three tries and gets its context on the fourth.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version[0]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version[1]);
    context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
  }
  if (!context_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no OpenGL 3.3 core (or ES 3.0) context for the window: " + error);
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Needs the context to be current. On refusal vsync_ stays false, and FramePacer::Budget then
  // paces by time.
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  GlDevice::Announce();
}

Window::~Window() {
  GlDevice::Withdraw();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

unsigned Window::Id() const { return SDL_GetWindowID(window_); }

bool Window::SystemHasTouchscreen() { return SDL_GetNumTouchDevices() > 0; }

}  // namespace gloam
