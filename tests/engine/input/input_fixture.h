#pragma once
// A World with its input system, the game's action asset, and short ways to feed input steps
// and run frames.

#include "engine/core.h"
#include "engine/input.h"

#include <gtest/gtest.h>

#include <memory>

namespace gloam::testing {

// The game's map: walking, looking, touch looking, tapping, the pointer position, the flashlight.
extern const char* const kGameActions;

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
  std::unique_ptr<ActionAsset> Load(const char* text) { return ActionAsset::FromText(input, text); }
  // The game's asset, enabled.
  InputAction& Game(const char* action) {
    if (!game) {
      game = Load(kGameActions);
      game->Enable();
    }
    return *game->FindAction(action, true);
  }

  World world;
  InputSystem& input;
  std::unique_ptr<ActionAsset> game;
};

}  // namespace gloam::testing
