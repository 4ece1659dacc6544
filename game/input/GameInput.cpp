/*
 * Gives the game one static place to poll its input, and keeps the look value that several devices
 * feed. Most reads go through Actions(), which yields nothing before Load or while a menu holds
 * the input, so they fall back to zero or false. The look value has two writers: UpdateTouchpad,
 * for touches, a captured mouse or a drag, and Look itself, when no touch area is showing. While
 * the area is showing, Look only hands back the stored value, so UpdateTouchpad has to run earlier
 * in the frame.
 */
#include "game/input/GameInput.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/platform.h"
#include "game/input/SurvivalInput.h"
#include "game/settings/Settings.h"

namespace gloam::game {

std::unique_ptr<GeneralInput> GameInput::input;
bool GameInput::enableTouchpad = false;
Ref<UIRect> GameInput::touchpadArea;
Vec2 GameInput::look{0, 0};
bool GameInput::heldByMenu = false;

GLOAM_DESCRIBE(GameInput, void) {
  r.ClassWide("enableTouchpad", &GameInput::enableTouchpad);
  r.ClassWide("touchpadArea", &GameInput::touchpadArea);
  r.ClassWide("look", &GameInput::look);
  r.ClassWide("heldByMenu", &GameInput::heldByMenu);
  r.ClassWideProperty("Move", &GameInput::Move);
  r.ClassWideProperty("Look", &GameInput::Look);
  r.ClassWideProperty("RaycastPosition", &GameInput::RaycastPosition);
  r.ClassWideProperty("Tap", &GameInput::Tap);
  r.ClassWideProperty("TapDown", &GameInput::TapDown);
  r.ClassWideProperty("TapRelease", &GameInput::TapRelease);
  r.ClassWideProperty("Flashlight", &GameInput::Flashlight);
  r.ClassOperation("EnableTouchpad", &GameInput::EnableTouchpad);
  r.ClassOperation("UpdateTouchpad", &GameInput::UpdateTouchpad);
  r.ClassOperation("Rebind", &GameInput::Rebind);
}

namespace {
// Once at game start, before any scene loads.
const StartupHook loadInput(StartupStage::BeforeFirstScene, &GameInput::Load);

// The map's actions; none before Load or while a menu holds the input, which reads as no input.
std::optional<GeneralInput::GameActions> Actions() {
  if (!GameInput::input || GameInput::heldByMenu) return std::nullopt;
  return GameInput::input->Game();
}
}  // namespace

void GameInput::Load(World& world) {
  InputSystem& system = world.Get<InputSystem>();
  system.EnableTouchTracking(true);
  input = std::make_unique<GeneralInput>(system);
  input->Enable();
}

void GameInput::Rebind(std::string bindingId, std::string path) {
  // The map has to change before the new wrapper is built below, because the wrapper's asset takes
  // the remapped paths from Settings::bindings.
  if (path.empty()) Settings::bindings.erase(bindingId);
  else Settings::bindings[std::move(bindingId)] = std::move(path);
  World& world = World::Current();
  Settings::Save(world.log());
  input.reset();  // the old asset leaves the input system before the new one joins
  // Views, action references and callback registrations taken from the old wrapper ended with it;
  // whoever held them has to fetch or register them again.
  input = std::make_unique<GeneralInput>(world.Get<InputSystem>());
  input->Enable();
  SurvivalInput::Load(world);
}

Vec2 GameInput::Move() {
  const auto actions = Actions();
  return actions ? actions->Move().ReadVec2() : Vec2(0);
}

namespace {
// Before Settings::ScaleLook, 20 pixels of motion give a look of 1, and a fully pushed stick gives
// 25, as much as 500 pixels in one frame.
constexpr float kLookPerPixel = 0.05f;
constexpr float kGamepadLookFactor = 25;
constexpr float kScreenMargin = 1;  // the screen's first pixel row and column do not count

// Whether the pointer is captured now: the setting asks for it and no screen let it go.
bool PointerCapturedNow() { return Settings::PointerCaptured() && Platform::pointerCaptured; }

// A captured pointer turns the view by every motion of the mouse, no button held.
std::optional<Vec2> CapturedMouseLook(const InputSystem& system) {
  const Mouse* mouse = system.mouse();
  if (!PointerCapturedNow() || !mouse) return std::nullopt;
  return Settings::ScaleLook(mouse->delta() * kLookPerPixel, LookDevice::Mouse);
}
}  // namespace

// Reading this can also update the shared look value. With no touch area showing, a physical
// current gamepad comes first, even at rest, and a captured mouse second; with neither, the stored
// value is returned as it stands. Under a menu the value is cleared first and no source is read.
Vec2 GameInput::Look() {
  if (heldByMenu) look = {0, 0};
  const auto actions = Actions();
  const UIRect* area = touchpadArea.get();
  if (actions && (!area || !area->object().Live())) {
    const World* world = World::CurrentOrNull();
    const Gamepad* pad = world ? world->Get<InputSystem>().currentGamepad() : nullptr;
    if (pad && pad->physical())
      look = Settings::ScaleLook(actions->Look().ReadVec2() * kGamepadLookFactor, LookDevice::Gamepad);
    else if (const auto mouseLook = world ? CapturedMouseLook(world->Get<InputSystem>()) : std::nullopt)
      look = *mouseLook;
  }
  return look;
}

Vec2 GameInput::RaycastPosition() {
  // A captured pointer has no place on the screen: taps aim through the centre.
  if (PointerCapturedNow())
    if (World* world = World::CurrentOrNull())
      return {static_cast<float>(world->screen().width) / 2, static_cast<float>(world->screen().height) / 2};
  // Asks the wrapper directly instead of Actions(), which is what keeps the pointer position
  // readable while a menu holds the input.
  if (!input) return Vec2(0);
  return input->Game().RaycastPosition().ReadVec2();
}

bool GameInput::Tap() {
  const auto actions = Actions();
  return actions && actions->Tap().ReadFloat() == 1.0f;
}

bool GameInput::TapDown() {
  const auto actions = Actions();
  return actions && actions->Tap().WasPressedThisFrame();
}

// A release that happens while a menu holds the input is not reported, so a caller tracking a
// press cannot count on seeing its end.
bool GameInput::TapRelease() {
  const auto actions = Actions();
  return actions && actions->Tap().WasReleasedThisFrame();
}

bool GameInput::Flashlight() {
  const auto actions = Actions();
  return actions && actions->Flashlight().WasPressedThisFrame();
}

void GameInput::EnableTouchpad(Ref<UIRect> area) {
  touchpadArea = area;
  enableTouchpad = true;
}

bool GameInput::IsTouchWithinArea(Vec2 touchPosition) {
  // The null camera fits an area drawn as a screen overlay. The position is tested against the
  // rectangle only once the conversion has succeeded.
  const UIRect* area = touchpadArea.get();
  Vec2 local;
  return area && UIRect::ScreenToLocal(*area, touchPosition, nullptr, local) &&
         area->Rect().Contains(local);
}

void GameInput::UpdateTouchpad() {
  World& world = World::Current();
  // A time scale this close to zero counts as stopped: the look is cleared so that the view does
  // not keep turning on the last stored value.
  if (heldByMenu || std::abs(world.clock().scale) <= 8 * std::numeric_limits<float>::denorm_min()) {
    look = {0, 0};
    return;
  }
  const InputSystem& system = world.Get<InputSystem>();
  const auto actions = Actions();
  const UIRect* area = touchpadArea.get();
  if (enableTouchpad && system.touchscreen() && area && area->object().Live()) {
    const Screen& screen = world.screen();
    Vec2 sum{0, 0};
    // Each touch counts by where it is now, not where it began, and the motions add up: two
    // fingers moving 10 and 30 pixels the same way give 40 * 0.05 = 2.
    for (const Touch& touch : system.ActiveTouches()) {
      const Vec2 p = touch.position;
      if (IsTouchWithinArea(p) && p.x >= kScreenMargin && p.x < static_cast<float>(screen.width) &&
          p.y >= kScreenMargin && p.y < static_cast<float>(screen.height))
        sum += touch.delta * kLookPerPixel;
    }
    look = Settings::ScaleLook(sum, LookDevice::Touch);
    Vec2 stick = actions ? actions->Look().ReadVec2() : Vec2(0);
    if (system.currentGamepad()) stick *= kGamepadLookFactor;
    // The stick is added to the touch motion, not put in its place, so both can turn the view in
    // the same frame. It is scaled separately because the settings treat the devices differently.
    look += Settings::ScaleLook(stick, LookDevice::Gamepad);
    return;
  }
  if (const auto mouseLook = CapturedMouseLook(system)) {
    look = *mouseLook;
    return;
  }
  const Mouse* mouse = system.mouse();
  // With a mouse present, getting past the captured case means the pointer is free, so
  // RaycastPosition gives its real place here and not the screen centre.
  if (!mouse || !mouse->leftButton().IsPressed() || !IsTouchWithinArea(RaycastPosition())) {
    look = {0, 0};
    return;
  }
  look = Settings::ScaleLook(mouse->delta() * kLookPerPixel, LookDevice::Mouse);
}

}  // namespace gloam::game
