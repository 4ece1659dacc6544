#pragma once
// Chooses between touch mode and gamepad mode and shows or hides the touch controls and the
// crosshair to match. It starts in touch mode, enters gamepad mode when a button of a physical
// gamepad is pressed, and goes back only when no gamepad is current any more. The crosshair
// shows only while the player looks around in a running game. The buttons that only a pointer
// can press (Notes, pause) go while the pointer is captured for mouse look: the keys reach both.

#include <vector>

#include "engine/core.h"

namespace gloam::game {

class GamepadManager : public Component {
  GLOAM_CLASS(GamepadManager)
 public:
  // Input
  Ref<SceneObject> joystick;
  Ref<SceneObject> touchArea;
  Ref<SceneObject> focusButton;
  Ref<SceneObject> crosshair;
  std::vector<Ref<SceneObject>> pointerButtons;
  // Screens that leave nothing to aim at while they are up (the end screen, and the house card
  // that follows it while the game is suspended under it).
  std::vector<Ref<SceneObject>> coveringScreens;

  bool usingGamepad() const { return usingGamepad_; }

  void OnFrame() override;

 private:
  bool usingGamepad_ = false;
};

}  // namespace gloam::game
