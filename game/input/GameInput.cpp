/*
 * Gives the game one static view of its input. Buttons, movement and pointer position are read
 * from the action map at each call, whereas the look value is stored and has two writers:
 * UpdateTouchpad sets it from touches, stick or mouse drag, and Look replaces it from a physical
 * gamepad while no touchpad area is active. Until Load has created the map, the actions read as
 * zero or false.
 */
#include "game/input/GameInput.h"

#include <cmath>
#include <limits>
#include <optional>

namespace gloam::game {

std::unique_ptr<GeneralInput> GameInput::input;
bool GameInput::enableTouchpad = false;
Ref<UIRect> GameInput::touchpadArea;
Vec2 GameInput::look{0, 0};

GLOAM_DESCRIBE(GameInput, void) {
  r.ClassWide("enableTouchpad", &GameInput::enableTouchpad);
  r.ClassWide("touchpadArea", &GameInput::touchpadArea);
  r.ClassWide("look", &GameInput::look);
  r.ClassWideProperty("Move", &GameInput::Move);
  r.ClassWideProperty("Look", &GameInput::Look);
  r.ClassWideProperty("RaycastPosition", &GameInput::RaycastPosition);
  r.ClassWideProperty("Tap", &GameInput::Tap);
  r.ClassWideProperty("TapDown", &GameInput::TapDown);
  r.ClassWideProperty("TapRelease", &GameInput::TapRelease);
  r.ClassWideProperty("Flashlight", &GameInput::Flashlight);
  r.ClassOperation("EnableTouchpad", &GameInput::EnableTouchpad);
  r.ClassOperation("UpdateTouchpad", &GameInput::UpdateTouchpad);
}

namespace {
// Once at game start, before any scene loads.
const StartupHook loadInput(StartupStage::BeforeFirstScene, &GameInput::Load);

// The map's actions; none before Load, which reads as no input.
std::optional<GeneralInput::GameActions> Actions() {
  if (!GameInput::input) return std::nullopt;
  return GameInput::input->Game();
}
}  // namespace

void GameInput::Load(World& world) {
  InputSystem& system = world.Get<InputSystem>();
  system.EnableTouchTracking(true);
  input = std::make_unique<GeneralInput>(system);
  input->Enable();
}

Vec2 GameInput::Move() {
  const auto actions = Actions();
  return actions ? actions->Move().ReadVec2() : Vec2(0);
}

Vec2 GameInput::Look() {
  const auto actions = Actions();
  const UIRect* area = touchpadArea.get();
  // While the area is active, look belongs to UpdateTouchpad, and writing it here would discard
  // the touch movement.
  if (actions && (!area || !area->object().ActiveInHierarchy())) {
    const World* world = World::CurrentOrNull();
    const Gamepad* pad = world ? world->Get<InputSystem>().currentGamepad() : nullptr;
    // Without a physical gamepad look stays as last written. A stick at (0.5, 0) gives (12.5, 0).
    if (pad && pad->physical()) look = actions->Look().ReadVec2() * 25.0f;
  }
  return look;
}

Vec2 GameInput::RaycastPosition() {
  const auto actions = Actions();
  return actions ? actions->RaycastPosition().ReadVec2() : Vec2(0);
}

bool GameInput::Tap() {
  const auto actions = Actions();
  // True for as long as the tap is held, unlike TapDown and TapRelease. A partial value such as
  // 0.5 does not count.
  return actions && actions->Tap().ReadFloat() == 1.0f;
}

bool GameInput::TapDown() {
  const auto actions = Actions();
  return actions && actions->Tap().WasPressedThisFrame();
}

bool GameInput::TapRelease() {
  const auto actions = Actions();
  return actions && actions->Tap().WasReleasedThisFrame();
}

bool GameInput::Flashlight() {
  const auto actions = Actions();
  return actions && actions->Flashlight().WasPressedThisFrame();
}

namespace {
constexpr float kLookPerPixel = 0.05f;
// Look applies the same factor as a literal, so the two change together.
constexpr float kGamepadLookFactor = 25;
constexpr float kScreenMargin = 1;  // the screen's first pixel row and column do not count
}  // namespace

void GameInput::EnableTouchpad(Ref<UIRect> area) {
  touchpadArea = area;
  // This flag gates only the touch branch of UpdateTouchpad; dragging with the mouse needs just a
  // live area.
  enableTouchpad = true;
}

bool GameInput::IsTouchWithinArea(Vec2 touchPosition) {
  const UIRect* area = touchpadArea.get();
  Vec2 local;
  return area && UIRect::ScreenPointToLocalPointInRectangle(*area, touchPosition, nullptr, local) &&
         area->Rect().Contains(local);
}

void GameInput::UpdateTouchpad() {
  World& world = World::Current();
  // Practically a test for zero: even a time scale of 0.001 counts as running. Clearing look keeps
  // the last drag from turning the view during a pause.
  if (std::abs(world.time().timeScale) <= 8 * std::numeric_limits<float>::denorm_min()) {
    look = {0, 0};
    return;
  }
  const InputSystem& system = world.Get<InputSystem>();
  const auto actions = Actions();
  const UIRect* area = touchpadArea.get();
  if (enableTouchpad && system.touchscreen() && area && area->object().ActiveInHierarchy()) {
    const Screen& screen = world.screen();
    Vec2 sum{0, 0};
    for (const Touch& touch : system.ActiveTouches()) {
      const Vec2 p = touch.position;
      // A touch counts by where it is now, not where it began, so sliding out of the area stops
      // its effect. On a screen 1920 wide, x counts from 1 to just below 1920. Fingers add up: two
      // moving 10 pixels the same way give 20 * 0.05 = 1.
      if (IsTouchWithinArea(p) && p.x >= kScreenMargin && p.x < static_cast<float>(screen.width) &&
          p.y >= kScreenMargin && p.y < static_cast<float>(screen.height))
        sum += touch.delta * kLookPerPixel;
    }
    look = sum;
    Vec2 stick = actions ? actions->Look().ReadVec2() : Vec2(0);
    // With no current gamepad the action's value is added unscaled.
    if (system.currentGamepad()) stick *= kGamepadLookFactor;
    look += stick;
    return;
  }
  const Mouse* mouse = system.mouse();
  // Releasing the button or leaving the area clears look at once, so the view stops turning.
  if (!mouse || !mouse->leftButton().IsPressed() || !IsTouchWithinArea(RaycastPosition())) {
    look = {0, 0};
    return;
  }
  look = mouse->delta() * kLookPerPixel;
}

}  // namespace gloam::game
