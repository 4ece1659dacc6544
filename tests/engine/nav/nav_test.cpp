#include "engine/nav.h"
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gloam {
namespace {

float Horizontal(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 12 x 12 m floor (top at y = 0) split by a wall along x = 0 that leaves a gap at z > 3; an
// island 4 m off its east edge; and, over that gap, a trigger volume that must not bridge it.
class Navigation : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  Navigation() {
    world.ResetScene("NavTest");
    Box("Floor", {0, -0.5f, 0}, {12, 1, 12});
    Box("Wall", {0, 1.5f, -1.5f}, {0.4f, 3, 9});
    Box("Island", {12, -0.5f, 0}, {4, 1, 4});
    Box("Mist", {8, 0.5f, 0}, {4, 1, 4}, /*trigger=*/true);
  }

  void Box(const std::string& name, const Vec3& centre, const Vec3& size, bool trigger = false) {
    SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(centre);
    world.BeginBatch();
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetVolume(trigger);
    world.EndBatch();
  }

  NavAgent& Agent(const Vec3& at) {
    SceneObject& object = world.CreateObject("Agent");
    object.transform().SetPosition(at);
    return *object.AddComponent<NavAgent>();
  }

  void Build() { nav.SetSettings({}); }

  World world;
  NavSystem& nav = world.Get<NavSystem>();
};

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
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().x, c.from.x, 0.1f);
  }
  // The complete path turns round the wall's end; the partial one stops at the floor's edge,
  // an agent radius short of it.
  const NavPath around = nav.FindPath({-3, 0, -3}, {3, 0, -3});
  EXPECT_GT(around.Length(), 12.0f);
  EXPECT_NEAR(around.corners.back().x, 3, 0.1f);
  const NavPath partial = nav.FindPath({-3, 0, 0}, {12, 0, 0});
  EXPECT_NEAR(partial.corners.back().x, 6 - 0.4f, 0.3f);
}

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
  EXPECT_GT(fastest, 2.5f);
}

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
  ASSERT_GT(glm::length(agent.Velocity()), 0.5f);

  agent.object().Activate(false);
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
    if (c.farBox) Box("Far", {500, -0.5f, 0}, {1, 1, 1});
    world.log().Clear();
    nav.SetSettings(c.settings);
    NavAgent& agent = Agent({-3, 0.2f, -3});
    agent.SetDestination({-3, 0, 3});
    for (int frame = 0; frame < 30; ++frame) world.Frame(kFrame);
    EXPECT_EQ(agent.transform().Position(), Vec3(-3, 0.2f, -3));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(nav.FindPath({-3, 0, -3}, {-3, 0, 3}).status, NavPathStatus::Invalid);
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_TRUE(world.log().Contains(c.logged));
    world.Remove(agent.object());
    world.Frame(kFrame);
  }
}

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
      ADD_FAILURE() << "accepted";
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gloam
