#pragma once
// A World with its input system, the game's action asset, and short ways to feed input steps
// and run frames.

#include "engine/core.h"
#include "engine/input.h"
#include "engine/reflect/field_traits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace gloam::testing {

// The game's map as it ships (content/input/GeneralInput.json): walking, looking, touch looking,
// tapping, the pointer position, the flashlight.
const std::string& GameActionsText();

class InputTest : public ::testing::Test {
 protected:
  InputTest() : input(world.Get<InputSystem>()) {}

  void Step(const char* json) { ASSERT_TRUE(ApplyScriptInput(input, Json::parse(json))); }
  void Frame() { world.Frame(1.0f / 60); }
  // Feeds one step and runs the frame that applies it.
  void StepFrame(const char* json) {
    Step(json);
    Frame();
  }
  std::unique_ptr<ActionAsset> Load(std::string_view text) { return ActionAsset::FromText(input, text); }
  // The game's asset, enabled.
  InputAction& Game(const char* action) {
    if (!game) {
      game = Load(GameActionsText());
      game->Enable();
    }
    return *game->FindAction(action, true);
  }

  World world;
  InputSystem& input;
  std::unique_ptr<ActionAsset> game;
};

}  // namespace gloam::testing
