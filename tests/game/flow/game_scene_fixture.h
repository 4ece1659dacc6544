#pragma once
// A game scene of the tests' own (the player rig, the HUD, a small room with a ramp, a ledge and a
// well), run headless at 60 frames a second with input through the real path. It stays as it is
// while the shipped level grows, so these tests see only what they test.

#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/level.h"
#include "engine/reflect/field_traits.h"
#include "game/flow/Player.h"

namespace gloam::game::testing {

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  static constexpr float kIntroduction = 8.2f;
  static constexpr float kFlashLightOn = 8.8f;

  void SetUp() override {
    content::SetRoot(GLOAM_SOURCE_DIR "/content");
    world.SetSceneSource(&loader);
    world.LoadScene(FirstScene());
  }
  virtual const char* FirstScene() const { return kGameFixture; }
  static constexpr const char* kGameFixture = GLOAM_SOURCE_DIR "/tests/game/data/game_fixture.json";

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kDt);
  }
  // Whole frames for `seconds` of real time (the clock is scaled by the time scale).
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  void Input(const std::string& step) {
    ASSERT_TRUE(ApplyScriptInput(world.Get<InputSystem>(), Json::parse(step)));
  }
  // A tap at a screen point, pressed and released before one frame; the input splits it, so it
  // takes two frames: pressed in the first, released (a button's click) in the second.
  void Touch(int id, float x, float y) {
    const std::string at = "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
    Input(R"({"touch": {"id": )" + std::to_string(id) + R"(, "phase": "began", "position": )" + at +
          "}}");
    Input(R"({"touch": {"id": )" + std::to_string(id) + R"(, "phase": "ended", "position": )" + at +
          "}}");
  }
  SceneObject& Object(std::string_view path) {
    SceneObject* found = world.Find(path);
    if (!found) throw std::runtime_error("no object " + std::string(path));
    return *found;
  }
  Player& ThePlayer() {
    if (!Player::instance) throw std::runtime_error("no live player");
    return *Player::instance;
  }
  // Seconds of game time until the object turns active, stepping at most `limit` seconds;
  // a negative answer when it never does.
  float SecondsUntilActive(std::string_view path, float limit) {
    const double start = world.clock().time;
    for (int i = 0; i < static_cast<int>(limit / kDt) + 1; ++i) {
      if (Object(path).Active()) return static_cast<float>(world.clock().time - start);
      Step();
    }
    return -1;
  }

  World world;
  LevelLoader loader;
};

}  // namespace gloam::game::testing
