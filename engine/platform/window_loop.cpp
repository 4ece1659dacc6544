#include "engine/platform/window_loop.h"

#include "engine/core/world.h"
#include "engine/input/sdl_input_translator.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/platform/user_dirs.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"

#include <SDL.h>

#include <ctime>
#include <system_error>

namespace gloam {

namespace {

void FollowDrawableSize(World& world, const Window& window) {
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  world.screen() = {width, height};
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

}  // namespace

void RunWindowLoop(World& world, Window& window, const WindowLoopOptions& options) {
  SdlInputTranslator input(world, {.mouseAsTouchscreen = options.mouseAsTouchscreen});
  FramePacer pacer;
  FollowDrawableSize(world, window);
  for (int frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && world.time().time >= *options.seconds) break;
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        quit = true;
      } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.Id()) {
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowDrawableSize(world, window);
        FollowFocus(event.window);
      } else if (event.type == SDL_KEYDOWN && HandleLoopKey(event.key, window, world)) {
        quit = true;
      }
      if (options.liveInput) input.Translate(event);
    }
    if (quit || Platform::quitRequested) break;
    if (options.beforeFrame && !options.beforeFrame(world)) break;
    const float paced = pacer.BeginFrame();
    world.Frame(options.frameTime ? options.frameTime(paced) : paced);
    window.Present();
    const bool capture = Platform::pointerCaptured && Platform::windowFocused;
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != capture) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    pacer.EndFrame(FramePacer::Budget(Platform::PacedFrameRate(), window.Vsync()));
  }
}

}  // namespace gloam
