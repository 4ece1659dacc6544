#pragma once
// The real game scene with a registry of its own and helpers to place scripted pieces in it.

#include <string>
#include <utility>
#include <vector>

#include "engine/physics.h"
#include "game/scripting/Requirements.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game::testing {

class ScriptingTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SceneObject& holder = world.CreateObject("TestRequirements");
    registry = holder.AddComponent<Requirements>();
    registry->list = {{"A", false}, {"B", false}};
    Step();
  }
  // An object far below the level with a trigger volume and the component T.
  template <class T>
  T& EventAt(const std::string& name, Vec3 position = {0, -50, 0}) {
    SceneObject& holder = world.CreateObject(name);
    holder.transform().SetPosition(position);
    holder.AddComponent<BoxCollider>()->SetVolume(true);
    return *holder.AddComponent<T>();
  }
  Collider& PlayerCollider() { return *Object("Player").Get<CharacterMover>(); }

  Requirements* registry = nullptr;
};

}  // namespace gloam::game::testing
