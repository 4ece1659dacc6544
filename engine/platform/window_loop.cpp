#include "engine/platform/window_loop.h"

#include "engine/core/world.h"
#include "engine/input/sdl_input_translator.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/platform/user_dirs.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <iostream>
#endif

namespace gloam {

namespace {

// When the program was loaded (static initialisation, before main), for the first frame's log line.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

void FollowDrawableSize(World& world, const Window& window) {
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  world.screen().width = width;  // the safe area is the page's to tell (app/web_page.cpp)
  world.screen().height = height;
}

// F12: the frame as a PNG in the player's data folder, named by the time it was taken.
void TakeScreenshot(World& world) {
  const auto folder = user_dirs::Data();
  const auto frame = world.Get<RenderSystem>().ReadFrame();
  if (!folder || !frame) {
    world.log().Line("Screenshot: nowhere to write it");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(*folder / "screenshots", ec);
  char name[64];
  const std::time_t now = std::time(nullptr);
  std::strftime(name, sizeof name, "gloam-%Y%m%d-%H%M%S.png", std::localtime(&now));
  const std::filesystem::path file = *folder / "screenshots" / name;
  std::string error;
  world.log().Line(frame->SavePng(file, error) ? "Screenshot: " + file.string() : "Screenshot: " + error);
}

// Handles the keys the loop owns; true when the event asks to quit.
bool HandleLoopKey(const SDL_KeyboardEvent& key, Window& window, World& world) {
  if (key.repeat) return false;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  if (key.keysym.sym == SDLK_F11 || (alt && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)))
    window.ToggleFullscreen();
  if (key.keysym.sym == SDLK_F12) TakeScreenshot(world);
  return ctrl && key.keysym.sym == SDLK_q;
}

// The window's focus, as the game reads it.
void FollowFocus(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) Platform::windowFocused = false;
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Platform::windowFocused = true;
}

// One pass of the loop: the events so far, one World frame, the picture shown.
class LoopStep {
 public:
  LoopStep(World& world, Window& window, WindowLoopOptions options)
      : world_(world),
        window_(window),
        options_(std::move(options)),
        input_(world, {.mouseAsTouchscreen = options_.mouseAsTouchscreen}) {
    FollowDrawableSize(world_, window_);
  }

  // False when the run is over (quit asked, or its frames or seconds are up).
  bool Run() {
    if (options_.frames && frame_ >= *options_.frames) return false;
    if (options_.seconds && world_.clock().time >= *options_.seconds) return false;
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        quit = true;
      } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_.Id()) {
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowDrawableSize(world_, window_);
        FollowFocus(event.window);
      } else if (event.type == SDL_KEYDOWN && HandleLoopKey(event.key, window_, world_)) {
        quit = true;
      }
      if (options_.liveInput) input_.Translate(event);
    }
    if (quit || Platform::quitRequested) return false;
    if (options_.beforeFrame && !options_.beforeFrame(world_)) return false;
    const float paced = pacer_.BeginFrame();
    const auto workStart = std::chrono::steady_clock::now();
    world_.Frame(options_.frameTime ? options_.frameTime(paced) : paced);
    window_.Present();
    // The frame's own work, without the wait for its turn: what the automatic render scale holds
    // within the budget.
    const std::chrono::duration<double> work = std::chrono::steady_clock::now() - workStart;
    world_.Get<RenderSystem>().ObserveFrame(work.count(), Budget());
    if (frame_ == 0) {
      const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - kProgramStart;
      world_.log().Line("First frame shown " + std::to_string(static_cast<int>(since.count())) +
                        " ms after the program started");
    }
    const bool capture = Platform::pointerCaptured && Platform::windowFocused;
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != capture) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    ++frame_;
    return true;
  }

  void WaitOutFrame() { pacer_.EndFrame(Budget()); }
  bool FrameDue() const { return pacer_.Due(Budget()); }

 private:
  // Seconds a frame should take, by the target rate, the player's cap and the display.
  double Budget() const { return FramePacer::Budget(Platform::PacedFrameRate(), window_.Vsync()); }

  World& world_;
  Window& window_;
  const WindowLoopOptions options_;
  SdlInputTranslator input_;
#ifdef __EMSCRIPTEN__
  // The browser calls the loop back at each animation frame and cannot be slept in: the calls
  // that come before a frame is due are passed over instead.
  FramePacer pacer_{[] { return emscripten_get_now() / 1000.0; }, [](double) {}};
#else
  FramePacer pacer_;
#endif
  int frame_ = 0;
};

}  // namespace

void RunWindowLoop(World& world, Window& window, const WindowLoopOptions& options) {
#ifdef __EMSCRIPTEN__
  // The browser runs the loop, one call per animation frame, and paces it; the frame-rate cap
  // passes over the calls that come early. This call does not return, and the stack it was made
  // on is reused: the step lives as long as the page. Nobody is left to catch what a frame
  // throws, so the loop reports it as a native run's caller does, and stops.
  emscripten_set_main_loop_arg(
      [](void* loop) {
        auto& step = *static_cast<LoopStep*>(loop);
        try {
          if (!step.FrameDue()) return;
          if (step.Run()) {
            step.WaitOutFrame();
            return;
          }
        } catch (const std::exception& e) {
          std::cerr << "gloam: " << e.what() << "\n";
        }
        emscripten_cancel_main_loop();
      },
      new LoopStep(world, window, options), 0, true);
#else
  LoopStep step(world, window, options);
  while (step.Run()) step.WaitOutFrame();
#endif
}

}  // namespace gloam
