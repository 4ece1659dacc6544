/*
 * Reads the menu actions from an asset that Load builds at startup, before the first scene. The
 * button queries hold no state of their own, but Step compares the stick with its place at the
 * previous call, kept in stickBefore, so its result depends on being called once a frame.
 */
#include "game/menu/MenuInput.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/field_traits.h"
#include "game/input/ActionAssetFile.h"

namespace gloam::game {

std::unique_ptr<ActionAsset> MenuInput::asset;
Vec2 MenuInput::stickBefore{0, 0};

GLOAM_DESCRIBE(MenuInput, void) {
  r.ClassWideProperty("Pause", &MenuInput::Pause);
  r.ClassWideProperty("Submit", &MenuInput::Submit);
  r.ClassWideProperty("Back", &MenuInput::Back);
}

namespace {

const StartupHook loadMenuInput(StartupStage::BeforeFirstScene, &MenuInput::Load);

constexpr float kStickStep = 0.5f;

// -1, 0 or 1: where the stick crossed the step threshold this frame.
float Crossed(float before, float now) {
  // Going from 0.3 to 0.6 gives 1 and from -0.2 to -0.5 gives -1, but 0.6 to 0.9 gives 0. A stick
  // held out therefore steps once and must come back inside 0.5 before it steps again.
  if (std::abs(now) >= kStickStep && std::abs(before) < kStickStep) return now > 0 ? 1.0f : -1.0f;
  return 0;
}

}  // namespace

void MenuInput::Load(World& world) {
  asset = ActionAsset::FromJson(world.Get<InputSystem>(), ReadActionAssetFile("input/Menu.json"));
  asset->FindMap("Menu", true);
  asset->Enable();
  stickBefore = {0, 0};
}

namespace {
bool PressedThisFrame(const std::unique_ptr<ActionAsset>& asset, const char* name) {
  return asset && asset->FindAction(name, true)->WasPressedThisFrame();
}
}  // namespace

std::vector<InputBinding> MenuInput::Bindings() {
  return asset ? asset->bindings() : std::vector<InputBinding>{};
}

bool MenuInput::Pause() { return PressedThisFrame(asset, "Pause"); }
bool MenuInput::Submit() { return PressedThisFrame(asset, "Submit"); }
bool MenuInput::Back() { return PressedThisFrame(asset, "Back"); }

Vec2 MenuInput::Step() {
  if (!asset) return {0, 0};
  Vec2 step{0, 0};
  if (PressedThisFrame(asset, "Up")) step.y += 1;
  if (PressedThisFrame(asset, "Down")) step.y -= 1;
  if (PressedThisFrame(asset, "Left")) step.x -= 1;
  if (PressedThisFrame(asset, "Right")) step.x += 1;
  const Vec2 stick = asset->FindAction("Navigate", true)->ReadVec2();
  step.x += Crossed(stickBefore.x, stick.x);
  step.y += Crossed(stickBefore.y, stick.y);
  stickBefore = stick;
  // Up with Down cancels out, and the d-pad and stick pushed the same way in one frame still make
  // one step.
  return {std::clamp(step.x, -1.0f, 1.0f), std::clamp(step.y, -1.0f, 1.0f)};
}

}  // namespace gloam::game
