#pragma once
// The input facade every subsystem reads. Class-wide members only: Load builds and enables the
// one GeneralInput once per run, before any scene loads; the properties poll its actions when
// they are read. It also keeps the stored look value and the registered touch area that the
// touch look pad writes.

#include "engine/core.h"
#include "engine/ui.h"
#include "game/input/GeneralInput.h"

#include <memory>

namespace gloam::game {

class GameInput {
  GLOAM_STATIC_CLASS(GameInput)
 public:
  static std::unique_ptr<GeneralInput> input;
  static bool enableTouchpad;
  // The registered touch area: while its object is hidden, a physical gamepad drives Look.
  static Ref<UIRect> touchpadArea;
  static Vec2 look;
  // While a menu holds the input (the pause menu is open), the game reads no walking, looking,
  // tapping or flashlight input; the pointer position stays readable.
  static bool heldByMenu;

  // Switches on the tracking of active touches, builds the wrapper and enables its asset.
  static void Load(World& world);
  // Points a binding (by its id in an action asset of the game) at another control, or back at
  // its own with an empty path; the change is saved with the settings and the game's assets
  // (this wrapper's and SurvivalInput's) are rebuilt with it.
  static void Rebind(std::string bindingId, std::string path);

  static Vec2 Move();             // walking: x right, y forward
  static Vec2 Look();             // look of this frame: x turns right, y looks up
  static Vec2 RaycastPosition();  // pointer position in screen pixels
  static bool Tap();              // the tap control fully pressed (exactly 1)
  static bool TapDown();          // the tap pressed this frame
  static bool TapRelease();       // the tap released this frame
  static bool Flashlight();       // the flashlight button pressed this frame

  // The touch look pad: registers the touch area (a later call replaces it), and turns this
  // frame's touches inside it — or, without a touchscreen, a mouse drag inside it — into look.
  static void EnableTouchpad(Ref<UIRect> area);
  static void UpdateTouchpad();

 private:
  static bool IsTouchWithinArea(Vec2 touchPosition);
};

}  // namespace gloam::game
