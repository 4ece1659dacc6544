#pragma once
// The game's window: SDL2 with an OpenGL core context (the newest the driver offers, at least
// 3.3), resizable, with a fullscreen toggle. While it lives its context is current and known to
// GlDevice.

#include <string>

struct SDL_Window;

namespace gloam {

class Window {
 public:
  // Throws std::runtime_error when SDL has no video or no such context can be made.
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The size of the drawable area in pixels (on high-density screens larger than the window).
  void DrawableSize(int& width, int& height) const;
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  // Whether presenting waits for the display (vsync could be had).
  bool Vsync() const { return vsync_; }
  void Present();
  unsigned Id() const;
  // Whether the system reports a touchscreen.
  static bool SystemHasTouchscreen();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
};

}  // namespace gloam
