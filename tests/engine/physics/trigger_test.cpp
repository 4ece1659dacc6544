/*
 * Checks which overlaps with a trigger volume are reported, to whom and in what order, through the
 * shared journal that the TriggerLog components write to. Build makes the scene, a volume and a
 * player that both log, and tests with several cases call it again after each case to start from a
 * fresh scene and an empty journal.
 */
#include "physics_fixture.h"

#include <functional>

namespace gloam {
namespace {

using testing::PhysicsFixture;
using testing::TriggerJournal;
using testing::TriggerLog;
using Journal = std::vector<std::string>;

class Triggers : public PhysicsFixture {
 protected:
  Triggers() { Build(); }

  // A trigger volume 2 m wide at x = 3 on the floor, and a player at x = 0 who may walk into it.
  void Build() {
    world.ResetScene("Triggers");
    TriggerJournal().clear();
    // The layer pair is set back because one of the cases below turns it off, and the same physics
    // system serves every rebuild.
    physics.SetLayersCollide(layers::kDefault, layers::kHaunting, true);
    Floor();
    volume = &Box("Volume", {3, 1, 0}, {2, 2, 2}, true);
    volume->object().AddComponent<TriggerLog>();
    player = &Mover({0, 0, 0});
    player->object().AddComponent<TriggerLog>();
    Step();
  }

  // Steps until the player has walked to `x` (at 3 m/s).
  void WalkTo(float x) {
    Walk(*player, {3, 0, 0});
    // The limit of 600 frames ends the loop if the player gets stuck. A frame covers 0.05 m, so
    // the player stops at most about that far past x.
    for (int i = 0; i < 600 && Feet(*player).x < x; ++i) Step();
    Walk(*player, {0, 0, 0});
  }

  // Both pointers refer to objects owned by the world and are replaced by each Build, since
  // resetting the scene does away with the old ones.
  BoxCollider* volume = nullptr;
  CharacterMover* player = nullptr;
};

TEST_F(Triggers, EnterAndExitReachComponentsOfBothObjects) {
  WalkTo(1.2f);
  EXPECT_TRUE(TriggerJournal().empty()) << "the capsule's edge is still 0.3 m short";
  WalkTo(2.5f);
  Step();
  EXPECT_EQ(TriggerJournal(), (Journal{"Volume enter Player", "Player enter Volume"}));
  // The volume spans x from 2 to 4, so at 6 the capsule's rear edge, at 5.5, is well out of it.
  WalkTo(6);
  Step();
  EXPECT_EQ(TriggerJournal(), (Journal{"Volume enter Player", "Player enter Volume",
                                       "Volume exit Player", "Player exit Volume"}));
}

TEST_F(Triggers, LeavingTheWorldInsideReportsNoExit) {
  struct Case {
    const char* name;
    // The lambdas capture this and not the pointers, so each case acts on the player and volume of
    // the latest Build.
    std::function<void()> leave;
  } cases[] = {
      {"player deactivated", [this] { player->object().Activate(false); }},
      {"player removed", [this] { world.Remove(player->object()); }},
      {"player's capsule disabled", [this] { player->SetEnabled(false); }},
      {"volume deactivated", [this] { volume->object().Activate(false); }},
      {"volume's collider removed", [this] { world.Remove(*volume); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->transform().SetPosition({3, 0, 0});  // a teleport into the volume
    Step(2);
    ASSERT_EQ(TriggerJournal(), (Journal{"Volume enter Player", "Player enter Volume"}));
    c.leave();
    Step(3);
    // The count stays at the two enter entries: neither side hears of an exit when one of them
    // leaves the world.
    EXPECT_EQ(TriggerJournal().size(), 2u);
    Build();
  }
}

TEST_F(Triggers, ARigidBodyFallingThroughReportsEnterAndExit) {
  SceneObject& crate = Object("Crate", {3, 4, 0});
  crate.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  crate.AddComponent<RigidBody>();
  crate.AddComponent<TriggerLog>();
  // The crate lands with its center at y = 0.25, inside the volume's height of 0 to 2, so no exit
  // is due until it is moved away.
  Step(120);
  EXPECT_EQ(TriggerJournal(), (Journal{"Volume enter Crate", "Crate enter Volume"}))
      << "it rests on the floor inside the volume";
  crate.transform().SetPosition({8, 1, 0});
  Step(2);
  EXPECT_EQ(TriggerJournal().size(), 4u);
  EXPECT_EQ(TriggerJournal().back(), "Crate exit Volume");
}

TEST_F(Triggers, OverlapsThatDoNotReport) {
  // Each of these overlaps the volume (the player stays away, at x = 0).
  struct Case {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"another trigger",
       [this] {
         // The added object has no log of its own, but the volume does, so a report would still
         // show in the journal.
         Box("Other", {3, 1, 0.5f}, {1, 1, 1}, true);
       }},
      {"a static collider",
       [this] {
         Box("Other", {3, 1, 0.5f}, {1, 1, 1});
       }},
      {"bounding boxes only",
       [this] {
         // The ball's box reaches into the volume's box; the ball itself stays 0.1 m outside.
         SceneObject& ball = Object("Other", {4 + 0.5f, 2 + 0.5f, 1 + 0.5f});
         // The center is sqrt(3 × 0.5²) = 0.866 from the volume's corner at (4, 2, 1); less the
         // radius of 0.766, that leaves the gap of 0.1.
         ball.AddComponent<SphereCollider>()->SetRadius(0.766f);
         // Without gravity the ball keeps this distance instead of falling past the volume.
         ball.AddComponent<RigidBody>()->SetGravity(false);
       }},
      {"layers that do not collide",
       [this] {
         physics.SetLayersCollide(layers::kDefault, layers::kHaunting, false);
         player->object().SetLayer(layers::kHaunting);
         player->transform().SetPosition({3, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    Step(3);
    EXPECT_EQ(TriggerJournal(), Journal{});
    Build();
  }
}

}  // namespace
}  // namespace gloam
