#pragma once
// First-launch hints on the display. Once the player is handed the flashlight, one short line at
// a time says how to walk and look, take things, focus the beam, use batteries and pills, and
// open the notes and the pause menu — naming the player's own keys or buttons, read from the
// live bindings for the controls in use when the hint comes up (keyboard and mouse with a
// captured pointer, a gamepad, or the touch layout). Each shows for showSeconds of game time
// with gapSeconds between; after the last, the setting "hints" is switched off so that later
// runs start without them. While the setting is off none show. Something the player reads (a
// note held before the camera) holds them back for its seconds; the hint then goes on.

#include <string>

#include "engine/core.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "game/input/GamepadManager.h"

namespace gloam::game {

enum class ControlSet { Touch, Gamepad, KeyboardAndMouse };

// The controls the player is using now: a gamepad once one was pressed, keyboard and mouse while
// the pointer is captured, else the touch layout.
ControlSet ControlSetInUse(const GamepadManager* controls);
// The names of every control bound to the action on the scheme's devices, "Right mouse or F";
// the walking keys read as one group in the order players know, "W A S D".
std::string BoundControls(const std::string& action, ControlSet set, GamepadFamily family);

class ControlHints : public Component {
  GLOAM_CLASS(ControlHints)
 public:
  static Ref<ControlHints> instance;

  Ref<SceneObject> band;  // shown while a hint is up
  Ref<Text> line;         // the hint
  Ref<GamepadManager> controls;
  float showSeconds = 5;
  float gapSeconds = 1;
  int shown = 0;       // run time: hints begun so far
  float elapsed = 0;   // run time: seconds into the current hint and the gap after it
  float heldFor = 0;   // run time: seconds the hints stay back for

  static constexpr int kHintCount = 5;

  // Keeps the live instance's hints off the screen for at least `seconds` of game time.
  static void Hold(float seconds);

  void OnCreate() override;
  void OnFrame() override;

  // Hint `index` (0 to kHintCount - 1) for the controls in use now.
  std::string Hint(int index) const;

 private:
  void Show(bool visible);
};

}  // namespace gloam::game
