/*
 * Answers whether one of four named actions was pressed this frame, from a single action asset the
 * class owns. Load runs as a startup hook before the first scene and replaces that asset, so
 * calling it again builds the bindings anew from the file. Until it has run, the queries answer
 * false and Bindings returns an empty list.
 */
#include "game/input/SurvivalInput.h"

#include "engine/reflect/field_traits.h"
#include "game/input/ActionAssetFile.h"
#include "game/input/GameInput.h"

namespace gloam::game {

std::unique_ptr<ActionAsset> SurvivalInput::asset;

GLOAM_DESCRIBE(SurvivalInput, void) {
  r.ClassWideProperty("UseBattery", &SurvivalInput::UseBattery);
  r.ClassWideProperty("UsePill", &SurvivalInput::UsePill);
  r.ClassWideProperty("Focus", &SurvivalInput::Focus);
  r.ClassWideProperty("Notes", &SurvivalInput::Notes);
}

namespace {

const StartupHook loadSurvivalInput(StartupStage::BeforeFirstScene, &SurvivalInput::Load);

// A missing asset ends the test before anything is dereferenced, and a press made while a menu
// holds the input is not also taken as a game action.
bool PressedThisFrame(const std::unique_ptr<ActionAsset>& asset, const char* name) {
  return asset && !GameInput::heldByMenu && asset->FindAction(name, true)->WasPressedThisFrame();
}

}  // namespace

void SurvivalInput::Load(World& world) {
  asset.reset();  // the old asset leaves the input system before the new one joins
  asset = ActionAsset::FromJson(world.Get<InputSystem>(),
                                ReadActionAssetFile("input/SurvivalInput.json"));
  asset->FindMap("Survival", true);
  asset->Enable();
}

std::vector<InputBinding> SurvivalInput::Bindings() {
  return asset ? asset->bindings() : std::vector<InputBinding>{};
}

bool SurvivalInput::UseBattery() { return PressedThisFrame(asset, "UseBattery"); }
bool SurvivalInput::UsePill() { return PressedThisFrame(asset, "UsePill"); }
bool SurvivalInput::Focus() { return PressedThisFrame(asset, "Focus"); }
bool SurvivalInput::Notes() { return PressedThisFrame(asset, "Notes"); }

}  // namespace gloam::game
