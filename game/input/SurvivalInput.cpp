#include "game/input/SurvivalInput.h"

#include <string_view>

namespace gloam::game {

std::unique_ptr<ActionAsset> SurvivalInput::asset;

GLOAM_DESCRIBE(SurvivalInput, void) {
  r.ClassWideProperty("UseBattery", &SurvivalInput::UseBattery);
  r.ClassWideProperty("UsePill", &SurvivalInput::UsePill);
}

namespace {

// Face buttons the map "Game" leaves free, and keys beside W A S D.
constexpr std::string_view kAssetText = R"json({
  "name": "SurvivalInput",
  "maps": [
    {
      "name": "Survival",
      "id": "3e7d5c1a-8b2f-4a60-9d14-5f0e2b7c9a10",
      "actions": [
        { "name": "UseBattery", "type": "Button", "id": "c1d2e3f4-0001-4f00-8000-00000000c001",
          "expectedControlType": "Button", "processors": "", "interactions": "",
          "initialStateCheck": false },
        { "name": "UsePill", "type": "Button", "id": "c1d2e3f4-0002-4f00-8000-00000000c002",
          "expectedControlType": "Button", "processors": "", "interactions": "",
          "initialStateCheck": false }
      ],
      "bindings": [
        { "name": "", "id": "d0000001-0000-4000-8000-00000000d001", "path": "<Gamepad>/buttonWest",
          "interactions": "", "processors": "", "groups": "", "action": "UseBattery",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "d0000002-0000-4000-8000-00000000d002", "path": "<Keyboard>/r",
          "interactions": "", "processors": "", "groups": "", "action": "UseBattery",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "d0000003-0000-4000-8000-00000000d003", "path": "<Gamepad>/buttonNorth",
          "interactions": "", "processors": "", "groups": "", "action": "UsePill",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "d0000004-0000-4000-8000-00000000d004", "path": "<Keyboard>/q",
          "interactions": "", "processors": "", "groups": "", "action": "UsePill",
          "isComposite": false, "isPartOfComposite": false }
      ]
    }
  ],
  "controlSchemes": []
})json";

const StartupHook loadInput(StartupStage::BeforeFirstScene, &SurvivalInput::Load);

bool PressedThisFrame(std::string_view action) {
  const InputAction* found = SurvivalInput::asset ? SurvivalInput::asset->FindAction(action) : nullptr;
  return found && found->WasPressedThisFrame();
}

}  // namespace

void SurvivalInput::Load(World& world) {
  asset = ActionAsset::FromText(world.Get<InputSystem>(), kAssetText);
  asset->Enable();
}

bool SurvivalInput::UseBattery() { return PressedThisFrame("UseBattery"); }
bool SurvivalInput::UsePill() { return PressedThisFrame("UsePill"); }

}  // namespace gloam::game
