/*
 * Checks how a World loads, replaces and keeps scenes. A scene source written in code fills the
 * world by name and can fail half-way, while probes and startup hooks record what ran. LoadScene
 * acts at once; RequestSceneLoad waits until the current frame ends.
 */
#include "probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace gloam {
namespace {

using testing::JournalOf;
using testing::Probe;

// Scenes built by code, by name; "broken" fails half-way, as bad level data does.
class CodeScenes final : public SceneSource {
 public:
  // Notes the name before building, so a failing load is listed too. The throw comes after the
  // root and its probe exist, which leaves a half-built scene for the world to discard.
  void Fill(World& world, std::string_view name) override {
    loads.emplace_back(name);
    SceneObject& root = world.CreateObject(std::string(name) + "Root");
    auto* p = root.AddComponent<Probe>();
    p->label = std::string(name);
    if (name == "broken") throw std::runtime_error("bad data");
  }
  SceneObject& Template(World&, std::string_view) override { throw std::runtime_error("none"); }
  std::vector<std::string> loads;
};

// Shared by the hooks below and kept between tests, so the fixture empties it before each one.
std::vector<std::string> startup;
const StartupHook before(StartupStage::BeforeFirstScene, [](World& w) {
  startup.push_back("before:" + std::to_string(w.ActiveScene().ObjectCount()));
});
const StartupHook after(StartupStage::AfterFirstScene, [](World& w) {
  startup.push_back("after:" + w.ActiveScene().Name());
});

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::Journal().clear();
    startup.clear();
    world.SetSceneSource(&source);
  }
  World world;
  CodeScenes source;
};

TEST_F(Scenes, StartupHooksRunOnceAroundTheFirstLoad) {
  world.LoadScene("start");
  world.LoadScene("game");
  // A count of 0 shows that the first hook ran before Fill made startRoot. The second load adds no
  // entry.
  EXPECT_EQ(startup, (std::vector<std::string>{"before:0", "after:start"}));
}

TEST_F(Scenes, ARequestedLoadReplacesTheSceneAtTheEndOfTheFrame) {
  world.LoadScene("start");
  SceneObject& keeper = world.CreateObject("Keeper");
  auto* kept = keeper.AddComponent<Probe>();
  kept->label = "kept";
  // Keeper was created in the start scene and would go with it without this call.
  world.KeepAlive(keeper);
  world.Frame(0.5f);
  world.RequestSceneLoad("game");
  EXPECT_NE(world.Find("startRoot"), nullptr);
  world.Frame(0.5f);
  EXPECT_EQ(world.Find("startRoot"), nullptr);
  EXPECT_NE(world.Find("gameRoot"), nullptr);
  EXPECT_EQ(world.Find("Keeper"), &keeper);
  // The load comes after the frame's time was added, so scene time stands at 0 until the next
  // frame adds its 0.5.
  EXPECT_FLOAT_EQ(world.clock().sceneTime, 0);
  EXPECT_EQ(JournalOf("start").back(), "remove");
  EXPECT_EQ(JournalOf("kept").back(), "late");  // untouched by the load
  world.Frame(0.5f);
  EXPECT_FLOAT_EQ(world.clock().sceneTime, 0.5f);
}

TEST_F(Scenes, AFailedLoadKeepsTheSceneThatWasThere) {
  world.LoadScene("start");
  world.RequestSceneLoad("broken");
  world.Frame(0.1f);
  // The old scene has to survive until the new one is complete, or a failure would leave the world
  // empty.
  EXPECT_NE(world.Find("startRoot"), nullptr);
  EXPECT_EQ(world.Find("brokenRoot"), nullptr);
  EXPECT_TRUE(JournalOf("broken").empty());  // no hook ran for the half-built scene
  EXPECT_TRUE(world.log().Contains("Could not load scene \"broken\": bad data"));
  EXPECT_EQ(world.FailedLoad().value_or(""), "Could not load scene \"broken\": bad data");
}

TEST(ClassWide, EachRunStartsFromTheProgramStartValues) {
  {
    // The inner scope ends this World before the next is made. The static count would keep its 7
    // if nothing put it back.
    World first;
    Probe::classWideCount = 7;
  }
  World second;
  EXPECT_EQ(Probe::classWideCount, 0);
}

}  // namespace
}  // namespace gloam
