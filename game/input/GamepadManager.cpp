#include "game/input/GamepadManager.h"

#include "engine/input.h"
#include "game/movement/PlayerController.h"
#include "game/settings/Settings.h"

namespace gloam::game {

GLOAM_DESCRIBE(GamepadManager, Component) {
  r.Field("joystick", &GamepadManager::joystick);
  r.Field("touchArea", &GamepadManager::touchArea);
  r.Field("focusButton", &GamepadManager::focusButton);
  r.Field("crosshair", &GamepadManager::crosshair);
  r.Field("pointerButtons", &GamepadManager::pointerButtons);
  r.Field("coveringScreens", &GamepadManager::coveringScreens);
  r.ReadOnlyProperty("usingGamepad", &GamepadManager::usingGamepad);
}

void GamepadManager::OnFrame() {
  const InputSystem& input = world().Get<InputSystem>();
  const Gamepad* pad = input.currentGamepad();
  if (pad && !usingGamepad_ && pad->physical())
    for (const InputControl& control : pad->controls())
      if (control.IsButton() && control.WasPressedThisFrame()) usingGamepad_ = true;

  // A captured mouse pointer plays like a gamepad: no touch controls, a crosshair to aim with.
  const bool captured = Settings::PointerCaptured();
  const bool touchShown = !usingGamepad_ && !captured;
  for (const Ref<SceneObject>* touchControl : {&touchArea, &joystick, &focusButton})
    if (*touchControl) (*touchControl)->Activate(touchShown);
  for (const Ref<SceneObject>& button : pointerButtons)
    if (button) button->Activate(!captured);
  // Only while there is something to aim at: not over the death, end or notes screens, nor
  // while the game stands still under a menu or a card.
  bool aiming = PlayerController::canLook && world().clock().scale > 0;
  for (const Ref<SceneObject>& screen : coveringScreens)
    if (screen && screen->Live()) aiming = false;
  if (crosshair) crosshair->Activate(!touchShown && aiming);

  if (usingGamepad_ && !input.currentGamepad()) usingGamepad_ = false;
}

}  // namespace gloam::game
