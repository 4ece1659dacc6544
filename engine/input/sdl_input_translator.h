#pragma once
// Turns SDL events (keyboard, mouse, fingers, game controllers) into events of a World's input
// system. Game controllers are opened as they are plugged in (those present at start arrive as
// plug-in events too) and closed as they go; each is a physical gamepad named by its SDL
// instance id. Positions are turned into screen pixels from the bottom-left corner, y up, using
// the World's screen size; SDL's y-down stick axes are turned y up.
//
// With `mouseAsTouchscreen` the mouse plays a touchscreen (for trying touch controls on a
// desktop): the game sees a touchscreen and no mouse; holding the left button is one touch that
// moves with the mouse.

#include "engine/core/math.h"

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace gloam {

class InputSystem;
class World;

class SdlInputTranslator {
 public:
  struct Options {
    bool mouseAsTouchscreen = false;
  };

  // Starts SDL's game-controller subsystem for as long as the translator lives. Throws
  // std::runtime_error when SDL cannot start it.
  explicit SdlInputTranslator(World& world) : SdlInputTranslator(world, Options{}) {}
  SdlInputTranslator(World& world, Options options);
  ~SdlInputTranslator();
  SdlInputTranslator(const SdlInputTranslator&) = delete;
  SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

  // Queues what the event means for input; false for events that are not input.
  bool Translate(const SDL_Event& event);

 private:
  struct Pad {
    _SDL_GameController* controller;
    float axes[4];  // left x, left y, right x, right y: SDL's order and signs
  };

  bool TranslateController(const SDL_Event& event);
  // A window point (y down from the top) in screen pixels from the bottom-left corner.
  Vec2 FromTop(int x, int y) const;
  bool TranslateMouseAsTouch(const SDL_Event& event);

  World& world_;
  InputSystem& input_;
  Options options_;
  std::map<std::int32_t, Pad> pads_;  // by SDL instance id
};

}  // namespace gloam
