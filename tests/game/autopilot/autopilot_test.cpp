/*
 * Flies JSON routes through a fixture scene without a window and checks how each run ends and what
 * its report says. A route text goes through ParseRoute into an Autopilot, and Fly then alternates
 * the pilot's BeforeFrame with a world frame until the outcome leaves Running or the time is up.
 * The pilot's second argument picks what is flown: an empty name plays the way to the end screen,
 * another name plays that death. The RouteFile tests need no world: they hand texts to ParseRoute,
 * ReadRoute and StepsFor and compare beats or error messages.
 */
#include "game/autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/level.h"
#include "game/flow/Player.h"
#include "game/movement/PlayerController.h"
#include "tests/support/scratch_dir.h"

namespace gloam::game {
namespace {

constexpr const char* kFixture =
    GLOAM_SOURCE_DIR "/tests/game/autopilot/data/autopilot_fixture.json";
constexpr float kDt = 1.0f / 60;

// The HUD's paths in the fixture, and a route's steps given as a JSON list.
Route FixtureRoute(const std::string& steps, const std::string& deaths = "{}") {
  // Both arguments are pasted in as raw JSON text, so steps must be a whole list with its brackets
  // and deaths a whole object; a slip in either makes the parse throw before anything flies.
  return ParseRoute(
      Json::parse(R"({"deathScreen": "Canvas/DeadImage", "restartButton": "Canvas/RestartButton",
    "endScreen": "Canvas/EndScreen", "endTexts": ["Canvas/EndScreen/NoteTook"], "notes": 0,
    "steps": )" + steps +
                  R"(, "deaths": )" + deaths + "}"));
}

class AutopilotRun : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new world on the fixture scene, as a run of the game starts.
  void Fresh() {
    content::SetRoot(GLOAM_SOURCE_DIR "/content");
    // Without this reset, make_unique would build the new world while the old one still lives,
    // since the assignment destroys the old one last.
    world.reset();  // one World runs at a time
    world = std::make_unique<World>();
    world->SetSceneSource(&loader);
    world->LoadScene(kFixture);
  }
  // Frames until the autopilot is done, at most `seconds` of game time.
  Autopilot::Outcome Fly(Autopilot& pilot, float seconds) {
    // The limit is counted in frames, so 60 seconds is about 3600 of them. When it runs out the
    // outcome is still Running, which matches none of the expected outcomes and so fails the test
    // instead of hanging it.
    for (int i = 0;
         i < static_cast<int>(seconds / kDt) && pilot.outcome() == Autopilot::Outcome::Running;
         ++i) {
      // The pilot goes first, so what it does is there for the frame that follows; the loop
      // condition then reads the outcome before another frame is spent.
      pilot.BeforeFrame(*world);
      world->Frame(kDt);
    }
    return pilot.outcome();
  }
  // Declared before the world, which holds a pointer to it: members are destroyed in reverse
  // order, so the loader outlives the world.
  LevelLoader loader;
  std::unique_ptr<World> world;
};

// Two steps without the list's brackets, for callers to put in front of their own. They take the
// indices 0 and 1, so the first step a test adds is reported as step 2.
constexpr const char* kWakeUp =
    R"({"beat": "wake", "wait": 1}, {"beat": "wake", "until": "PlayerController::canMove", "equals": true, "within": 9})";

TEST_F(AutopilotRun, WalksTapsAndReachesTheEndScreenThroughInputAlone) {
  Autopilot pilot(FixtureRoute(std::string("[") + kWakeUp + R"(,
      {"beat": "battery", "walk": [3, 0, 1.8]},
      {"beat": "battery", "tap": "Battery"},
      {"beat": "battery", "until": "BatteryBar::instance.batteryNum", "equals": 1, "within": 5},
      {"beat": "exit", "walk": [-3, 0, -3]},
      {"beat": "exit", "tap": "Exit"}])"),
                  "");
  EXPECT_EQ(Fly(pilot, 60), Autopilot::Outcome::Won) << pilot.report();
  EXPECT_NE(pilot.report().find("0 notes, Notes: 0/10"), std::string::npos) << pilot.report();
  // It walked there: the player stands by the exit.
  const Vec3 at = PlayerController::localPlayer->transform().Position();
  // The exit step walks to (-3, 0, -3), so adding 3 to x and z gives the offset from that point.
  // Height is left out, and a metre of slack allows for where the walk stops.
  EXPECT_LT(glm::length(Vec3(at.x + 3, 0, at.z + 3)), 1.0f);
}

// A walk into the fixture's well, as the death "well" whose cause the death screen must show.
Route WellDeath(const std::string& cause) {
  // The death starts from the step with the id "up", so the pilot first plays the winning steps
  // through that one and then walks to (0, 0, 9). The cause is pasted in as a JSON object.
  return FixtureRoute(
      std::string("[") + kWakeUp + R"(, {"beat": "stand", "id": "up", "wait": 0.5}])",
      R"({"well": {"from": "up", "steps": [{"beat": "into the well", "walk": [0, 0, 9]}],
                   "cause": )" + cause + "}}");
}

TEST_F(AutopilotRun, ADeathEndsAfterTheDeathScreenTheRestartButtonAndAFreshRun) {
  Autopilot pilot(WellDeath(R"({"until": "Well/KillEvent.triggered", "equals": true})"), "well");
  EXPECT_EQ(Fly(pilot, 40), Autopilot::Outcome::Died) << pilot.report();
  // Died is reported only once a scene with a live player is running again, so both are checked
  // after the flight.
  EXPECT_EQ(world->ActiveScene().Name(), "gameScene");
  EXPECT_TRUE(Player::instance);
}

TEST_F(AutopilotRun, ADeathByAnotherCauseFailsTheRun) {
  // The walk and the death are the same as in the test before; only the cause differs. It waits
  // for Well.active to be false while the well stays active, so the run must end as Failed
  // although the player did die.
  Autopilot pilot(WellDeath(R"({"until": "Well.active", "equals": false})"), "well");
  EXPECT_EQ(Fly(pilot, 40), Autopilot::Outcome::Failed) << pilot.report();
  EXPECT_NE(pilot.report().find("the death screen shows, but the death is not by well: Well.active reads true"),
            std::string::npos)
      << pilot.report();
}

TEST_F(AutopilotRun, AFailedStepSaysWhichBeatAndWhy) {
  const struct {
    std::string step;
    std::string death;
    std::string report;
  } cases[] = {
      {R"({"beat": "nowhere", "walk": [60, 0, 60]})", "",
       "step 2 (beat \"nowhere\"): no way on the navmesh from"},
      {R"({"beat": "the wall", "tap": "Walls/North"})", "",
       "step 2 (beat \"the wall\"): Walls/North has nothing to tap"},
      {R"({"beat": "nothing there", "tap": "Walls/Nowhere"})", "",
       "step 2 (beat \"nothing there\"): Walls/Nowhere is not there to tap"},
      {R"({"beat": "far battery", "tap": "Battery", "within": 2})", "",
       "step 2 (beat \"far battery\"): tapping Battery did not take within 2 s"},
      {R"({"beat": "well", "until": "Well.active", "equals": false, "within": 1})", "",
       "step 2 (beat \"well\"): Well.active did not become what the step waits for within 1 s"},
      {R"({"beat": "early end", "wait": 0.1})", "",
       "after the last step: the end screen Canvas/EndScreen did not show"},
      {R"({"beat": "no death", "wait": 0.1})", "calm",
       "the death \"calm\" did not come: no death screen within 15 s"},
  };
  // Each case flies in its own world, because the one before leaves the player and the scene
  // wherever its run stopped. The death "calm" has neither a "from" nor steps, so its case plays
  // nothing and goes straight to waiting for a death screen; the 15 s of that wait fit well within
  // the 60 s allowed here.
  for (const auto& c : cases) {
    Fresh();
    Autopilot pilot(FixtureRoute(std::string("[") + kWakeUp + ", " + c.step + "]",
                                 R"({"calm": {"steps": []}})"),
                    c.death);
    EXPECT_EQ(Fly(pilot, 60), Autopilot::Outcome::Failed) << c.step;
    // Only a part of the report is compared, so details that follow it, such as the point a failed
    // walk began at, may change freely.
    EXPECT_NE(pilot.report().find(c.report), std::string::npos) << c.step << ": " << pilot.report();
  }
}

// Each expected text is a part of the message. Where a route has two faults the first one checked
// is named: the "gas" death without a death screen also starts from an unknown id, yet the missing
// screen is what gets reported. Steps are counted from 0.
TEST(RouteFile, BadRoutesNameTheStepAndTheFault) {
  const struct {
    const char* route;
    const char* error;
  } cases[] = {
      {R"({"endScreen": "E", "steps": [{"beat": "a", "wait": 1, "walk": [0, 0, 0]}]})",
       "route step 0: a step does one of wait, walk, tap, burn, press or until"},
      {R"({"endScreen": "E", "steps": [{"wait": 1}]})", "route step 0: a step names its \"beat\""},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "wait": 1}, {"beat": "b", "walk": [0, 0]}]})",
       "route step 1: \"walk\" is a point [x, y, z], got"},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "tap": "X", "until": "Y"}]})",
       "route step 0: \"until\" goes with one of \"equals\", \"above\" or \"below\""},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "burn": "X"}]})",
       "route step 0: a burn says \"until\" when it is done"},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "wait": 1, "speed": 2}]})",
       "route step 0: unknown key \"speed\""},
      {R"({"endScreen": "E", "steps": [], "deaths": {"gas": {"from": "x", "steps": []}}})",
       "route: deaths need \"deathScreen\" and \"restartButton\""},
      {R"({"endScreen": "E", "deathScreen": "D", "restartButton": "R", "steps": [],
           "deaths": {"gas": {"from": "x", "steps": []}}})",
       "death \"gas\": no step has the id \"x\""},
      {R"({"steps": []})", "route: no \"endScreen\""},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "wait": 1e300}]})",
       "route step 0: \"wait\" is out of range: 1e+300"},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "wait": -5}]})",
       "route step 0: \"wait\" is from 0 to 86400 seconds, got -5"},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "walk": [1e300, 0, 0]}]})",
       "route step 0: \"walk\" is out of range: 1e+300"},
      {R"({"endScreen": "E", "steps": [{"beat": "a", "wait": 1, "within": -5}]})",
       "route step 0: \"within\" is above 0 and at most 86400 seconds, got -5"},
      {R"({"endScreen": "E", "deathScreen": "D", "restartButton": "R", "steps": [],
           "deaths": {"gas": {"steps": [], "cause": {"wait": 1}}}})",
       "death \"gas\": \"cause\" is an \"until\" with \"equals\", \"above\" or \"below\""},
      {R"({"endScreen": "E", "deathScreen": "D", "restartButton": "R", "steps": [],
           "deaths": {"gas": {"steps": [], "cause": {"until": "Gas.active"}}}})",
       "death \"gas\" cause: \"until\" goes with one of \"equals\", \"above\" or \"below\""},
  };
  for (const auto& c : cases) {
    try {
      ParseRoute(Json::parse(c.route));
      // Reached only when the parse accepts the bad route. An exception of another type is not
      // caught below and fails the test as well.
      ADD_FAILURE() << "no error for " << c.route;
    } catch (const RouteError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(RouteFile, AFileIsReadAsEveryLevelFileIs) {
  const gloam::testing::ScratchDir folder;
  const struct {
    const char* text;  // nullptr: the route's path is a folder
    const char* error;
  } cases[] = {
      {R"({"endScreen": "E",
  "endScreen": "F", "steps": []})",
       ".route.json:2: not JSON: the key \"endScreen\" appears twice in one object"},
      {nullptr, ".route.json: cannot be read (not a regular file)"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = folder / "house.route.json";
    // Both cases use the same path, so the file of the first must go before a folder can be made
    // there.
    std::filesystem::remove_all(file);
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before ReadRoute opens it.
    if (c.text)
      std::ofstream(file) << c.text;
    else
      std::filesystem::create_directory(file);
    try {
      ReadRoute(file.string());
      ADD_FAILURE() << "no error for " << (c.text ? c.text : "a folder");
    } catch (const RouteError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(RouteFile, ADeathPlaysTheWinUpToItsStepThenItsOwn) {
  const Route route =
      FixtureRoute(R"([{"beat": "a", "wait": 1}, {"beat": "b", "id": "b", "wait": 1},
                                       {"beat": "c", "wait": 1}])",
                   R"({"fall": {"from": "b", "steps": [{"beat": "d", "wait": 1}]},
                                       "now": {"steps": [{"beat": "e", "wait": 1}]}})");
  // Joins the beats into one string, so a single comparison covers both which steps are played and
  // their order.
  const auto beats = [](const std::vector<RouteStep>& steps) {
    std::string s;
    for (const RouteStep& step : steps) s += step.beat;
    return s;
  };
  EXPECT_EQ(beats(StepsFor(route, "")), "abc");
  // The step named by "from" is itself played: a and b come from the win, c is dropped, and d is
  // the death's own. Without a "from", as in "now", nothing of the win is played.
  EXPECT_EQ(beats(StepsFor(route, "fall")), "abd");
  EXPECT_EQ(beats(StepsFor(route, "now")), "e");
  EXPECT_THROW(StepsFor(route, "gas"), RouteError);
}

}  // namespace
}  // namespace gloam::game
