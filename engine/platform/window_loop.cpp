/*
 * Runs the world frame by frame until a quit request or a limit from the options. Each pass checks
 * the limits, drains the waiting events, runs one world frame, presents it and sleeps off the rest
 * of the budget. The drawable size is copied into the world at the start and after each size
 * change, so the next frame already sees it.
 */
#include "engine/platform/window_loop.h"

#include "engine/core/world.h"
#include "engine/input/sdl_input_translator.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"

#include <SDL.h>

namespace gloam {

namespace {

void FollowDrawableSize(World& world, const Window& window) {
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  world.screen() = {width, height};
}

// Handles the keys the loop owns; true when the event asks to quit.
bool HandleLoopKey(const SDL_KeyboardEvent& key, Window& window) {
  // A held F11 sends repeated key-down events, which would flip fullscreen back and forth.
  if (key.repeat) return false;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  if (key.keysym.sym == SDLK_F11 || (alt && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)))
    window.ToggleFullscreen();
  return ctrl && key.keysym.sym == SDLK_q;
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
      } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.Id() &&
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        FollowDrawableSize(world, window);
      } else if (event.type == SDL_KEYDOWN && HandleLoopKey(event.key, window)) {
        quit = true;
      }
      // Events the loop has acted on are passed on as well, so the input system sees the same
      // stream.
      input.Translate(event);
    }
    if (quit) break;
    world.Frame(pacer.BeginFrame());
    window.Present();
    // The budget is worked out anew here, so a target rate changed during the frame counts at
    // once.
    pacer.EndFrame(FramePacer::Budget(Platform::TargetFrameRate(), window.Vsync()));
  }
}

}  // namespace gloam
