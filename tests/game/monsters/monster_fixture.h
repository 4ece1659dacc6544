#pragma once
// The tests' game scene with a navmesh, past the introduction (control and the flashlight handed
// over), and builders for monsters: a walking agent with an animator ("attack", "speed") and a
// catch volume, optionally with a burnable sphere on a child of the layer "Haunting".

#include <string>

#include "engine/anim.h"
#include "engine/nav.h"
#include "engine/physics.h"
#include "engine/reflect/field_traits.h"
#include "game/survival/BatteryBar.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game::testing {

class MonsterTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    world.Get<NavSystem>().SetSettings({});
    Seconds(kFlashLightOn + 0.1f);
  }

  // A monster standing at `position`, with the component T on it.
  template <class T>
  T& Monster(const std::string& name, Vec3 position, bool burnable = false) {
    SceneObject& body = world.CreateObject(name);
    body.transform().SetPosition(position);
    world.BeginBatch();
    auto* agent = body.AddComponent<NavAgent>();
    agent->speed = 3;
    auto* animator = body.AddComponent<Animator>();
    animator->SetController(AnimatorControllerRef::Inline(Json::parse(
        R"({"parameters": {"attack": false, "speed": 0.0},
            "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})")));
    auto* volume = body.AddComponent<CapsuleCollider>();
    volume->SetVolume(true);
    volume->SetCenter({0, 1, 0});
    if (burnable) {
      SceneObject& glow = world.CreateObject("Burnable", &body);
      glow.SetLayer(layers::kHaunting);
      glow.transform().SetLocalPosition({0, 1.2f, 0});
      auto* sphere = glow.AddComponent<SphereCollider>();
      sphere->SetRadius(0.6f);
      sphere->SetVolume(true);
    }
    T* monster = body.AddComponent<T>();
    if constexpr (requires { monster->animationController; })
      monster->animationController = animator;
    else
      monster->animator = animator;
    monster->navAgent = agent;
    world.EndBatch();
    return *monster;
  }

  Collider& PlayerCollider() { return *Object("Player").Get<CharacterMover>(); }
  // Where the player's flashlight beam starts and where it points.
  Transform& Beam() {
    return Object("Player/CameraPivot/Main Camera/FlashLight/SpotLight").transform();
  }
  BatteryBar& Bar() { return *BatteryBar::instance; }
  void Focus(bool on) {
    if (Bar().isFocus != on) Bar().OnFocusClick();
    ASSERT_EQ(Bar().isFocus, on);
  }
  int LogCount(const std::string& line) {
    int count = 0;
    for (const std::string& l : world.log().Lines()) count += l == line;
    return count;
  }
};

}  // namespace gloam::game::testing
