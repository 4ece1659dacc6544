#include "game/input/GameInput.h"

#include <optional>

namespace gloam::game {

std::unique_ptr<GeneralInput> GameInput::input;
bool GameInput::enableTouchpad = false;
Ref<SceneObject> GameInput::touchpadArea;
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
  SceneObject* area = touchpadArea.get();
  if (actions && (!area || !area->ActiveInHierarchy())) {
    const World* world = World::CurrentOrNull();
    const Gamepad* pad = world ? world->Get<InputSystem>().currentGamepad() : nullptr;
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

}  // namespace gloam::game
