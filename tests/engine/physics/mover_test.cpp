#include "physics_fixture.h"

#include <cmath>

namespace gloam {
namespace {

using testing::PhysicsFixture;

class Movers : public PhysicsFixture {
 protected:
  Movers() : player(Mover({0, 0.05f, 0})) { Floor(); }

  // A ramp of `degrees` rising along +X from x = 1 to a height of 1 m, then a platform there.
  void Ramp(float degrees) {
    const float run = 1 / std::tan(glm::radians(degrees));
    SceneObject& ramp = Object("Ramp", {0, 0, 0});
    ramp.AddComponent<MeshCollider>()->SetCustomMesh(
        {{1, 0, -3}, {1 + run, 1, -3}, {1 + run, 1, 3}, {1, 0, 3}}, {0, 1, 2, 0, 2, 3});
    Box("Platform", {1 + run + 5, 0.5f, 0}, {10, 1, 6});
  }

  CharacterMover& player;
};

TEST_F(Movers, AWallStopsTheMoverWhichSlidesAlongIt) {
  Box("Wall", {3, 1.5f, 0}, {1, 3, 20});  // its face is at x = 2.5
  Walk(player, {3, 0, 3});
  Step(120);
  EXPECT_LE(Feet(player).x, 2.01f);
  EXPECT_GT(Feet(player).z, 5.5f) << "the level motion along the wall goes on";
  EXPECT_TRUE(player.IsGrounded());
  EXPECT_NEAR(Feet(player).y, 0, 0.05f);

  Walk(player, {3, 0, 0});
  Step(60);
  EXPECT_LE(Feet(player).x, 2.01f);
  EXPECT_NEAR(player.Velocity().x, 0, 0.05f) << "velocity is the motion that happened";
}

TEST_F(Movers, SlopesUpToTheLimitAreClimbedSteeperOnesStopTheMover) {
  struct Case {
    float degrees;
    bool climbs;
  } cases[] = {{20, true}, {40, true}, {50, false}, {60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    world.ResetScene("Ramp");
    Floor();
    CharacterMover& mover = Mover({0, 0.05f, 0});
    Ramp(c.degrees);
    Walk(mover, {3, 0, 0});
    Step(120);
    if (c.climbs) {
      EXPECT_NEAR(Feet(mover).y, 1, 0.05f);
      EXPECT_GT(Feet(mover).x, 4);
      EXPECT_TRUE(mover.IsGrounded());
    } else {
      EXPECT_NEAR(Feet(mover).y, 0, 0.05f);
      EXPECT_LT(Feet(mover).x, 1);
    }
  }
}

TEST_F(Movers, ItStandsOnWalkableSlopesAndSlidesOffSteeperOnes) {
  struct Case {
    float degrees;
    bool stays;
  } cases[] = {{30, true}, {60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    world.ResetScene("Slope");
    Floor();
    // Rising along +X from x = 1 to a height of 4 m; the mover lands half way up.
    const float run = 4 / std::tan(glm::radians(c.degrees));
    Object("Slope", {0, 0, 0})
        .AddComponent<MeshCollider>()
        ->SetCustomMesh({{1, 0, -3}, {1 + run, 4, -3}, {1 + run, 4, 3}, {1, 0, 3}},
                        {0, 1, 2, 0, 2, 3});
    CharacterMover& mover = Mover({1 + run / 2, 2.5f, 0});
    Walk(mover, {0, 0, 0});
    Step(30);
    const Vec3 landed = Feet(mover);
    Step(120);
    EXPECT_TRUE(mover.IsGrounded());
    if (c.stays) {
      EXPECT_NEAR(glm::length(Feet(mover) - landed), 0, 1e-3f);
    } else {
      EXPECT_LT(Feet(mover).x, 1) << "down at the foot of the slope";
      EXPECT_NEAR(Feet(mover).y, 0, 0.05f);
    }
  }
}

TEST_F(Movers, StepsUpToTheStepHeightAreClimbed) {
  // The step offset is 0.3 m. Slow walking lands the capsule's round bottom on the edge first,
  // fast walking lands it beyond.
  struct Case {
    float height;
    float speed;
    bool climbs;
  } cases[] = {{0.1f, 1, true},      {0.3f, 0.5f, true}, {0.3f, 8, true},
               {0.35f, 0.5f, false}, {0.35f, 8, false},  {0.6f, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " m at " << c.speed << " m/s");
    world.ResetScene("Step");
    Floor();
    CharacterMover& mover = Mover({0, 0.05f, 0});
    Box("Step", {4, c.height / 2, 0}, {6, c.height, 6});  // its edge is at x = 1
    Walk(mover, {c.speed, 0, 0});
    Step(static_cast<int>(60 * 3 / c.speed));
    if (c.climbs) {
      EXPECT_NEAR(Feet(mover).y, c.height, 0.05f);
      EXPECT_GT(Feet(mover).x, 1.5f) << "on the step";
    } else {
      EXPECT_NEAR(Feet(mover).y, 0, 0.05f);
      EXPECT_LT(Feet(mover).x, 1);
    }
    EXPECT_TRUE(mover.IsGrounded());
  }
}

TEST_F(Movers, WalkingOffALedgeFallsAndLandsGrounded) {
  Box("Ledge", {-1, 1, 0}, {4, 2, 4});  // its top is at y = 2, its edge at x = 1
  player.transform().SetPosition({0, 2.05f, 0});
  Walk(player, {2, 0, 0});
  bool airborne = false;
  float fastestFall = 0;
  for (int i = 0; i < 180; ++i) {
    Step();
    airborne = airborne || !player.IsGrounded();
    fastestFall = std::min(fastestFall, player.Velocity().y);
    if (i == 10) {
      EXPECT_TRUE(player.IsGrounded()) << "still on the ledge";
    }
  }
  EXPECT_TRUE(airborne);
  EXPECT_LT(fastestFall, -5) << "a 2 m fall under gravity ends at about 6.3 m/s";
  EXPECT_TRUE(player.IsGrounded());
  EXPECT_NEAR(Feet(player).y, 0, 0.05f);
  EXPECT_GT(Feet(player).x, 2);
}

TEST_F(Movers, VelocityIsTheActualDisplacementOverScaledFrameTime) {
  Box("Wall", {1.5f, 1, 10}, {1, 2, 2});  // its face is at x = 1, 0.5 m from the capsule
  struct Case {
    const char* name;
    float scale;
    Vec3 from;
    float expected;  // velocity along +X after a move of 0.1 m
  } cases[] = {
      {"free", 1, {0, 0.05f, 0}, 6},
      {"slow motion", 0.5f, {0, 0.05f, 0}, 12},
      {"time stopped", 0, {0, 0.05f, 0}, 0},
      {"against a wall", 1, {0.45f, 0.05f, 10}, (0.05f - 0.02f) * 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.transform().SetPosition(c.from);
    world.clock().scale = c.scale;
    Step();
    player.Move({0.1f, 0, 0});
    EXPECT_NEAR(player.Velocity().x, c.expected, 0.05f);
    EXPECT_NEAR(player.Velocity().y, 0, 1e-3f);
  }
}

TEST_F(Movers, VelocityCoversEveryMoveOfTheFrame) {
  player.transform().SetPosition({0, 0.05f, 0});
  Step();
  player.Move({0.1f, 0, 0});    // walking ...
  player.Move({0, -0.001f, 0});  // ... and gravity, as the first-person controller moves
  EXPECT_NEAR(player.Velocity().x, 6, 0.05f);
  Step();
  player.Move({0, -0.001f, 0});
  EXPECT_NEAR(player.Velocity().x, 0, 1e-3f);
}

TEST_F(Movers, SettingThePositionTeleportsAndOverlapsArePushedOut) {
  Walk(player, {0, 0, 0});
  Step(5);
  player.transform().SetPosition({10, 3, 0});
  Step(90);
  EXPECT_NEAR(Feet(player).x, 10, 1e-3f);
  EXPECT_NEAR(Feet(player).y, 0, 0.05f);
  EXPECT_TRUE(player.IsGrounded());

  // Into a box whose nearest face is the one at x = 21.
  Box("Crate", {20, 1, 0}, {2, 2, 2});
  Step();
  player.transform().SetPosition({20.8f, 0.05f, 0});
  Step();
  EXPECT_GE(Feet(player).x, 21.5f - 1e-3f);
  EXPECT_NEAR(Feet(player).y, 0, 0.05f);
}

}  // namespace
}  // namespace gloam
