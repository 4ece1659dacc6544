#pragma once
// A World with an empty scene stepped at 60 frames a second, builders for the small scenes the
// physics tests need, and two test components: TriggerLog journals trigger reports, Walker drives
// a CharacterMover the way a player controller does (walk velocity plus gravity it adds itself).

#include "engine/core.h"
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloam::testing {

// Entries read "<own object> enter <other object>" or "... exit ...".
std::vector<std::string>& TriggerJournal();

class TriggerLog : public Component {
  GLOAM_CLASS(TriggerLog)
 public:
  void OnEnter(Collider& other) override { Note("enter", other); }
  void OnLeave(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other);
};

class Walker : public Component {
  GLOAM_CLASS(Walker)
 public:
  static constexpr float kGravity = 9.81f;
  Vec3 walk{0, 0, 0};  // metres per second, level
  float fallSpeed = 0;

  void OnFrame() override;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  PhysicsFixture() {
    world.ResetScene("PhysicsTest");
    TriggerJournal().clear();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }

  SceneObject& Object(const std::string& name, const Vec3& position) {
    SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    return object;
  }

  // A box of edge lengths `size` around `position`.
  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size,
                   bool trigger = false) {
    SceneObject& object = Object(name, position);
    world.BeginBatch();  // the fields are set before the collider joins the world
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetVolume(trigger);
    world.EndBatch();
    return *box;
  }

  // A level floor whose top is at y = 0.
  BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

  // A walking capsule 2 m tall and 0.5 m in radius, with its feet at the object's origin.
  CharacterMover& Mover(const Vec3& feet, const std::string& name = "Player") {
    SceneObject& object = Object(name, feet);
    world.BeginBatch();
    auto* mover = object.AddComponent<CharacterMover>();
    mover->SetCenter({0, 1, 0});
    world.EndBatch();
    return *mover;
  }

  Walker& Walk(CharacterMover& mover, const Vec3& walk) {
    Walker* walker = mover.object().Get<Walker>();
    if (!walker) walker = mover.object().AddComponent<Walker>();
    walker->walk = walk;
    return *walker;
  }

  static Vec3 Feet(const CharacterMover& mover) { return mover.transform().Position(); }

  World world;
  PhysicsSystem& physics = world.Get<PhysicsSystem>();
};

}  // namespace gloam::testing
