#pragma once
// The main loop of a windowed run: SDL events go to the input system (through the
// SdlInputTranslator) and to the window, then one World frame runs with the real frame time and
// the picture is presented, paced to the target frame rate.
//
// Keys the loop itself takes: F11 or Alt+Enter toggle fullscreen; F12 saves a screenshot in the
// player's data folder; Ctrl+Q quits, as does closing the window or Platform::RequestQuit.
// Escape is left to the game (menus and the notes screen may bind it). The loop reports the
// window's focus in Platform::windowFocused and captures the mouse pointer while the game asks
// for it (Platform::pointerCaptured) and the window has the focus.

#include <functional>
#include <optional>

namespace gloam {

class Window;
class World;

struct WindowLoopOptions {
  bool mouseAsTouchscreen = false;  // the mouse plays a touchscreen (touch controls on a desktop)
  std::optional<int> frames;        // stop after this many frames
  std::optional<double> seconds;    // stop after this much game time
  std::function<bool(World&)> beforeFrame;  // runs before each frame; false stops the loop
  // Called before each frame with the paced frame time; returns the frame time to run (a
  // recording keeps it, a replay gives its own).
  std::function<float(float paced)> frameTime;
  bool liveInput = true;  // false: the window's input reaches the game not (a replay)
};

void RunWindowLoop(World& world, Window& window, const WindowLoopOptions& options);

}  // namespace gloam
