/*
 * Builds small levels out of boxes, makes a navmesh over them, and checks the paths found on it
 * and the agents that walk it. The fixture's constructor only places colliders; the mesh comes
 * from Build(), so the boxes have to stand before that call. Path tests query the nav system
 * directly, while agent tests set a destination, run frames of 1/60 s and read position and
 * velocity. A second fixture adds a ramp and stairs and computes the true surface height to hold
 * the agents' feet against. The settings test parses JSON alone, without a world.
 */
#include "engine/nav.h"
#include "engine/physics.h"
#include "engine/reflect/field_traits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gloam {
namespace {

// Leaves y out, so that an error in height can't count as distance from the goal.
float Horizontal(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 12 x 12 m floor (top at y = 0) split by a wall along x = 0 that leaves a gap at z > 3; an
// island 4 m off its east edge; and, over that gap, a trigger volume that must not bridge it.
class Navigation : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  // Edges are the centre plus or minus half the size: the floor ends at x = 6 and the island
  // starts at 12 - 2 = 10, which is just the stretch the trigger fills.
  Navigation() {
    world.ResetScene("NavTest");
    Box("Floor", {0, -0.5f, 0}, {12, 1, 12});
    Box("Wall", {0, 1.5f, -1.5f}, {0.4f, 3, 9});
    Box("Island", {12, -0.5f, 0}, {4, 1, 4});
    Box("Mist", {8, 0.5f, 0}, {4, 1, 4}, /*trigger=*/true);
  }

  SceneObject& Box(const std::string& name, const Vec3& centre, const Vec3& size,
                   bool trigger = false, const Vec3& euler = {0, 0, 0}) {
    SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(centre);
    object.transform().SetEulerAngles(euler);
    world.BeginBatch();
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetVolume(trigger);
    world.EndBatch();
    return object;
  }

  NavAgent& Agent(const Vec3& at) {
    SceneObject& object = world.CreateObject("Agent");
    object.transform().SetPosition(at);
    return *object.AddComponent<NavAgent>();
  }

  // Uses the default settings. Call it after the last Box() or Remove() that the mesh is to
  // reflect.
  void Build() { nav.SetSettings({}); }

  // Must be declared before nav, whose initializer reads it: members are initialized in the order
  // of declaration.
  World world;
  NavSystem& nav = world.Get<NavSystem>();
};

// Queries FindPath without any agent. An end off the mesh, whichever it is, gives Invalid and no
// corners; a goal on a separate piece of mesh gives Partial and a path that stops on the near
// side.
TEST_F(Navigation, PathStatusTellsCompletePartialAndInvalid) {
  Build();
  struct Case {
    const char* name;
    Vec3 from, to;
    NavPathStatus status;
  } cases[] = {
      {"around the wall", {-3, 0, -3}, {3, 0, -3}, NavPathStatus::Complete},
      {"across the gap to the island", {-3, 0, 0}, {12, 0, 0}, NavPathStatus::Partial},
      {"to a point off the mesh", {-3, 0, 0}, {30, 0, 30}, NavPathStatus::Invalid},
      {"from a point off the mesh", {30, 0, 30}, {-3, 0, 0}, NavPathStatus::Invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NavPath path = nav.FindPath(c.from, c.to);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavPathStatus::Invalid) {
      EXPECT_TRUE(path.corners.empty());
      continue;
    }
    // Fatal, because front() below needs a corner to read.
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().x, c.from.x, 0.1f);
  }
  // The complete path turns round the wall's end; the partial one stops at the floor's edge,
  // an agent radius short of it.
  const NavPath around = nav.FindPath({-3, 0, -3}, {3, 0, -3});
  // The straight line is 6 m. By way of the wall's end at (0, 3) each leg is at least sqrt(9 + 36)
  // = 6.7 m, about 13.4 m in all, so a limit of 12 rules out a path through the wall.
  EXPECT_GT(around.Length(), 12.0f);
  EXPECT_NEAR(around.corners.back().x, 3, 0.1f);
  const NavPath partial = nav.FindPath({-3, 0, 0}, {12, 0, 0});
  EXPECT_NEAR(partial.corners.back().x, 6 - 0.4f, 0.3f);
}

// The 600 frames are 10 s, enough at 3 m/s for the 13.4 m or so round the wall with time left to
// come to rest. The agent must end on the ring given by stopDistance, neither short of it nor on
// the goal itself.
TEST_F(Navigation, AgentWalksAroundTheWallToAPointBehindIt) {
  Build();
  NavAgent& agent = Agent({-3, 0, -3});
  agent.speed = 3;
  agent.stopDistance = 0.5f;
  agent.SetDestination({3, 0, -3});
  float fastest = 0;
  Vec3 last = agent.transform().Position();
  for (int frame = 0; frame < 600; ++frame) {
    world.Frame(kFrame);
    const Vec3 p = agent.transform().Position();
    // A change of sign between two frames marks the crossing of x = 0. The wall covers z up to 3,
    // so the crossing has to lie beyond that.
    if ((p.x > 0) != (last.x > 0)) {
      EXPECT_GT(p.z, 3.0f) << "crossed x = 0 through the wall";
    }
    EXPECT_NEAR(p.y, 0, 0.25f);
    fastest = std::max(fastest, std::hypot(agent.Velocity().x, agent.Velocity().z));
    last = p;
  }
  const Vec3 end = agent.transform().Position();
  EXPECT_NEAR(Horizontal(end, {3, 0, -3}), 0.5f, 0.1f);
  EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
  EXPECT_LE(fastest, 3.01f);
  // Keeps the limit above from passing with an agent that never came up to speed.
  EXPECT_GT(fastest, 2.5f);
}

// A yard beside the floor (z 16 to 24) with a ramp of 15 degrees rising from x -5 to a 1 m drop
// at x -1, and five steps of
// 0.2 m up to a landing (x 1 to 5). The navmesh lies on whole cells of 0.2 m, up to one above
// these surfaces: agents must stand on the floor itself, not on the mesh.
class NavigationOnFloors : public Navigation {
 protected:
  NavigationOnFloors() {
    Box("Yard", {0, -0.5f, 20}, {12, 1, 8});
    // The ramp is 4 m long, so raising its centre by 2 sin 15° = 0.52 m puts the low end of its
    // centre line at y = 0.
    const float slope = glm::radians(15.0f);
    const SceneObject& ramp =
        Box("Ramp", {-3, 2 * std::sin(slope), 20}, {4, 0.2f, 3}, false, {0, 0, 15});
    rampTop_ = ramp.transform().TransformPoint({0, 0.1f, 0});  // the box is 0.2 m thick
    rampUp_ = ramp.transform().Up();
    // Steps are solid blocks standing on y = 0, hence centred at half their height: step 3 covers
    // x 2 to 2.5 and is 0.6 m high. The fifth runs on to x = 5 as the landing.
    for (int k = 1; k <= 5; ++k) {
      const float from = 1 + 0.5f * (k - 1), to = k == 5 ? 5 : from + 0.5f;
      Box("Step" + std::to_string(k), {(from + to) / 2, 0.1f * k, 20}, {to - from, 0.2f * k, 2.4f});
    }
    // Comes last, once all boxes stand; tests on this fixture don't call it themselves.
    Build();
  }

  // The height of the level's surface under x-z.
  float FloorUnder(const Vec3& p) const {
    // x = 2.25 gives 1 + int(1.25 / 0.5) = 3, so 0.6 m. On the landing the count runs past the
    // last step (x = 4 gives 7), and min() holds it at 5, so 1 m.
    if (p.x >= 1 && p.x <= 5 && std::abs(p.z - 20) <= 1.2f)
      return 0.2f * std::min(5, 1 + static_cast<int>((p.x - 1) / 0.5f));
    // Tilted, the ramp reaches only 2 cos 15° = 1.93 m in x to either side of its centre. The
    // height is that of the plane through rampTop_ with normal rampUp_, solved for y: about 0.89 m
    // at x = -2.
    if (std::abs(p.x + 3) <= 2 * std::cos(glm::radians(15.0f)) && std::abs(p.z - 20) <= 1.5f)
      return rampTop_.y -
             (rampUp_.x * (p.x - rampTop_.x) + rampUp_.z * (p.z - rampTop_.z)) / rampUp_.y;
    return 0;
  }

  // The centre of the ramp's top face and that face's normal, which together fix the plane
  // FloorUnder solves.
  Vec3 rampTop_, rampUp_;
};

// Agents start some 0.2 to 0.6 m above the surface and have one frame to come down on it. The
// expected height is taken where the agent ended up, since a small shift in x changes it on the
// ramp.
TEST_F(NavigationOnFloors, AgentsStandOnTheFloorOnSlopesAndOnStairs) {
  struct Case {
    const char* name;
    Vec3 at;
  } cases[] = {
      {"floor", {0, 0.5f, 18}},          {"foot of the ramp", {-4.3f, 0.5f, 20}},
      {"middle of the ramp", {-3, 1, 20}}, {"top of the ramp", {-2, 1.5f, 20}},
      {"first step", {1.25f, 0.5f, 20}}, {"third step", {2.25f, 1, 20}},
      {"landing", {4, 1.5f, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent& agent = Agent(c.at);
    world.Frame(kFrame);
    ASSERT_TRUE(agent.IsOnNavMesh());
    const Vec3 feet = agent.transform().Position();
    EXPECT_NEAR(feet.x, c.at.x, 0.05f);
    EXPECT_NEAR(feet.y, FloorUnder(feet), 0.01f);
    world.Remove(agent.object());
    world.Frame(kFrame);
  }
}

// The first case starts beyond the ramp's high end, below the 1 m drop, so the agent has to go
// round to the foot although the goal is 1.5 m away. The error is taken at every frame, as a check
// at the end would miss a foot that sank or floated on the way.
TEST_F(NavigationOnFloors, WalkingAgentKeepsItsFeetOnTheSurface) {
  struct Case {
    const char* name;
    Vec3 from, to;
  } cases[] = {
      {"round and up the ramp", {-0.5f, 0, 20}, {-2, 1, 20}},
      {"up the stairs", {0, 0, 20}, {4.5f, 1, 20}},
      {"down the stairs", {4.5f, 1, 20}, {0, 0, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent& agent = Agent(c.from);
    agent.SetDestination(c.to);
    float worst = 0;
    for (int frame = 0; frame < 300; ++frame) {
      world.Frame(kFrame);
      const Vec3 p = agent.transform().Position();
      worst = std::max(worst, std::abs(p.y - FloorUnder(p)));
    }
    EXPECT_LT(Horizontal(agent.transform().Position(), c.to), 0.1f);
    EXPECT_LT(worst, 0.01f) << "off the surface by this much on the way";
    world.Remove(agent.object());
    world.Frame(kFrame);
  }
}

// The agent follows a partial path as far as it goes: after 5 s it stands near the floor's edge,
// at x between 5.3 and 5.9, and is still on the mesh.
TEST_F(Navigation, AgentNeverLeavesTheMeshForAnUnreachableDestination) {
  Build();
  NavAgent& agent = Agent({3, 0, 0});
  agent.SetDestination({12, 0, 0});
  for (int frame = 0; frame < 300; ++frame) world.Frame(kFrame);
  const Vec3 end = agent.transform().Position();
  EXPECT_NEAR(end.x, 6 - 0.4f, 0.3f);
  EXPECT_NEAR(end.y, 0, 0.25f);
  EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(Navigation, DeactivatedAgentLeavesTheMeshAndComesBackWhereItsObjectStands) {
  Build();
  NavAgent& agent = Agent({-3, 0, -3});
  agent.SetDestination({-3, 0, 4});
  for (int frame = 0; frame < 30; ++frame) world.Frame(kFrame);
  ASSERT_TRUE(agent.IsOnNavMesh());
  // The agent has to be moving here, or the zero velocity checked below would prove nothing.
  ASSERT_GT(glm::length(agent.Velocity()), 0.5f);

  agent.object().Activate(false);
  // No frame has run since Activate(false): the call itself must drop mesh, path and velocity.
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.Velocity(), Vec3(0, 0, 0));
  agent.transform().SetPosition({3, 0.6f, -4});  // above the floor, beyond the wall
  for (int frame = 0; frame < 30; ++frame) world.Frame(kFrame);
  EXPECT_EQ(agent.transform().Position(), Vec3(3, 0.6f, -4)) << "an inactive agent moved";

  agent.object().Activate(true);
  world.Frame(kFrame);
  EXPECT_TRUE(agent.IsOnNavMesh());
  const Vec3 back = agent.transform().Position();
  // The agent returns where its object was put, not where it left the mesh: x and z hold, while y
  // comes down from 0.6 m.
  EXPECT_NEAR(back.x, 3, 0.05f);
  EXPECT_NEAR(back.z, -4, 0.05f);
  EXPECT_NEAR(back.y, 0, 0.25f);
  EXPECT_FALSE(agent.HasPath()) << "the old destination outlived the deactivation";
  agent.SetDestination({3, 0, 0});
  for (int frame = 0; frame < 180; ++frame) world.Frame(kFrame);
  EXPECT_LT(Horizontal(agent.transform().Position(), {3, 0, 0}), 0.1f);
}

// A rebuilt mesh voids the old one's polygons and paths: a walking agent lands on the new mesh
// and finds its way anew, here straight through where the wall stood.
TEST_F(Navigation, AgentFollowsARebuiltMesh) {
  Build();
  NavAgent& agent = Agent({-3, 0, -3});
  agent.SetDestination({3, 0, -3});
  for (int frame = 0; frame < 10; ++frame) world.Frame(kFrame);
  world.Remove(*world.Find("Wall"));
  world.Frame(kFrame);
  Build();
  // Two seconds, for what is 6 m straight across from the start but over 13 m round the wall.
  for (int frame = 0; frame < 120; ++frame) world.Frame(kFrame);
  EXPECT_LT(Horizontal(agent.transform().Position(), {3, 0, -3}), 0.1f);
}

TEST_F(Navigation, NothingWalkableGivesAnEmptyMeshAndAgentsThatStandStill) {
  struct Case {
    const char* name;
    NavSettings settings;
    bool farBox;  // a box 500 m away stretches the level
    const char* logged;
  } cases[] = {
      {"floor too steep", [] { NavSettings s; s.agentMaxSlope = 0; return s; }(), false,
       "Navmesh is empty: nothing in the scene is walkable"},
      {"grid too large", [] { NavSettings s; s.cellSize = 0.01f; return s; }(), true,
       "raise navigation.cellSize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With cells of 0.01 m, a level from x = -6 to 500.5 and z = -6 to 6 takes 50650 by 1200
    // cells, some 61 million. The box is not removed again, so a case added after this one would
    // have it too.
    if (c.farBox) Box("Far", {500, -0.5f, 0}, {1, 1, 1});
    // Cleared before the settings go in and counted after 30 frames and a path query, so the
    // single line expected below also shows that neither of those repeats the message.
    world.log().Clear();
    nav.SetSettings(c.settings);
    NavAgent& agent = Agent({-3, 0.2f, -3});
    agent.SetDestination({-3, 0, 3});
    for (int frame = 0; frame < 30; ++frame) world.Frame(kFrame);
    // Compared exactly: without a mesh the agent isn't even set down on the floor 0.2 m below.
    EXPECT_EQ(agent.transform().Position(), Vec3(-3, 0.2f, -3));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(nav.FindPath({-3, 0, -3}, {-3, 0, 3}).status, NavPathStatus::Invalid);
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_TRUE(world.log().Contains(c.logged));
    world.Remove(agent.object());
    world.Frame(kFrame);
  }
}

// Leaves Build() out, so no settings ever reach the nav system. The message must come once, not
// with every frame.
TEST_F(Navigation, SceneWithoutNavigationSectionLeavesAgentsStanding) {
  NavAgent& agent = Agent({-3, 0, -3});
  agent.SetDestination({-3, 0, 3});
  for (int frame = 0; frame < 30; ++frame) world.Frame(kFrame);
  EXPECT_EQ(agent.transform().Position(), Vec3(-3, 0, -3));
  EXPECT_TRUE(world.log().Contains("no \"navigation\" section"));
  EXPECT_EQ(world.log().Lines().size(), 1u);
}

TEST(NavigationSettings, OutOfRangeOrUnknownKeysNameTheKey) {
  const NavSettings defaults = NavSettings::FromJson(Json::object());
  EXPECT_EQ(defaults.cellSize, 0.25f);
  EXPECT_EQ(defaults.regionMergeSize, 20);
  const NavSettings some = NavSettings::FromJson({{"cellSize", 0.3}, {"vertsPerPoly", 4}});
  // Holds exactly because the double 0.3 from the JSON, narrowed to float, is the same value as
  // 0.3f.
  EXPECT_EQ(some.cellSize, 0.3f);
  EXPECT_EQ(some.vertsPerPoly, 4);
  struct Case {
    Json value;
    const char* message;
  } cases[] = {
      {{{"cellSize", 0}}, "navigation.cellSize: must lie between 0.01 and 10, got 0"},
      {{{"agentMaxSlope", 90}}, "navigation.agentMaxSlope: must lie between"},
      {{{"agentRadius", -1}}, "navigation.agentRadius: must lie between"},
      {{{"vertsPerPoly", 7}}, "navigation.vertsPerPoly: must lie between 3 and 6"},
      {{{"regionMinSize", 2.5}}, "navigation.regionMinSize: expected a whole number"},
      {{{"cellHeight", "fine"}}, "navigation.cellHeight: expected a number"},
      {{{"cellSise", 0.2}}, "navigation: unknown key \"cellSise\""},
      {Json::array(), "navigation: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    try {
      NavSettings::FromJson(c.value);
      // Reached only if nothing was thrown. It isn't fatal, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gloam
