// The gloam binary end to end: options, headless runs, playtests, state dumps, validation.

#include "gloam_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>

namespace {

using gloam::testing::Gloam;
using gloam::testing::Outcome;

bool Has(const Outcome& o, const std::string& text) { return o.Has(text); }

TEST(Cli, HelpVersionAndBadOptions) {
  EXPECT_EQ(Gloam("--version").output, "gloam 0.1.0\n");
  const Outcome help = Gloam("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(Has(help, "--script FILE"));
  const struct {
    const char* args;
    const char* message;
  } bad[] = {
      {"--warp", "gloam: unknown option \"--warp\" (see gloam --help)\n"},
      {"--frames many", "gloam: --frames needs a whole number of at least 0\n"},
      {"--screen 800", "gloam: --screen needs WIDTHxHEIGHT, e.g. 1280x720\n"},
      {"--scene", "gloam: --scene needs a value\n"},
      {"--autopilot death=", "gloam: --autopilot death= needs a kind\n"},
  };
  for (const auto& b : bad) {
    const Outcome o = Gloam(b.args);
    EXPECT_EQ(o.exitCode, 2) << b.args;
    EXPECT_EQ(o.output, b.message);
  }
  EXPECT_EQ(Gloam("--data /nonexistent --headless").exitCode, 2);
}

TEST(Cli, AHeadlessRunEndsWithASummary) {
  const Outcome o = Gloam("--headless --frames 12 --dt 0.25");
  EXPECT_EQ(o.exitCode, 0) << o.output;
  // The start scene hands over to the game scene on its first frame.
  EXPECT_TRUE(Has(o, "gloam: 12 frames, 3.00 s of game time, scene \"gameScene\"")) << o.output;
}

TEST(Cli, ServiceSettingsComeFromTheCommandLineAndTheEnvironment) {
  const Outcome failing = Gloam(
      "--headless --seconds 1 --scene gameScene --service adInitError=NetworkError "
      "--service 'adInitMessage=no house tonight'");
  EXPECT_EQ(failing.exitCode, 0) << failing.output;
  EXPECT_TRUE(Has(failing, "Ad service initialization failed: NetworkError - no house tonight\n"))
      << failing.output;
  // The environment's identifier reaches the service, which refuses one with a space in it.
  const Outcome fromEnvironment =
      Gloam("--headless --seconds 1 --scene gameScene", "GLOAM_AD_GAME_ID='two words'");
  EXPECT_TRUE(Has(fromEnvironment, "Ad service initialization failed: InvalidArgument"))
      << fromEnvironment.output;
  const Outcome overridden = Gloam("--headless --seconds 1 --scene gameScene --service adGameId=house-7",
                                   "GLOAM_AD_GAME_ID='two words'");
  EXPECT_TRUE(Has(overridden, "Ad service initialization complete.\n")) << overridden.output;

  const Outcome bad = Gloam("--headless --service adColour=red");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(Has(bad, "gloam: --service adColour=red: no service setting \"adColour\"")) << bad.output;
  EXPECT_EQ(Gloam("--headless --service adColour").output, "gloam: --service needs NAME=VALUE\n");
}

TEST(Cli, PlaytestsPassFailOrAreMalformed) {
  const Outcome pass = Gloam("--headless --script tests/app/data/passing.json");
  EXPECT_EQ(pass.exitCode, 0) << pass.output;
  EXPECT_TRUE(Has(pass, "playtest passed (3 expectations, 0 failed)")) << pass.output;

  const Outcome fail = Gloam("--headless --script tests/app/data/failing.json");
  EXPECT_EQ(fail.exitCode, 1);
  EXPECT_TRUE(Has(fail, "step 0: Lamp.localPosition: expected [1,2,4], got [1.0,2.0,3.0]\n")) << fail.output;
  EXPECT_FALSE(Has(fail, "step 1:"));

  const Outcome malformed = Gloam("--headless --script tests/app/data/malformed.json");
  EXPECT_EQ(malformed.exitCode, 2);
  EXPECT_TRUE(Has(malformed, "step 0: unknown step")) << malformed.output;
}

TEST(Cli, DumpStateWritesObjectsFieldsAndClassWideValues) {
  const std::string file = ::testing::TempDir() + "gloam-state.json";
  const Outcome o = Gloam("--headless --frames 2 --scene tests/app/data/room.json --dump-state " + file);
  ASSERT_EQ(o.exitCode, 0) << o.output;
  std::ifstream in(file);
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["scene"], "room");
  EXPECT_EQ(state["frameCount"], 2);
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& object : state["objects"]) byPath[object["path"]] = object;
  ASSERT_TRUE(byPath.count("Lamp/Bulb"));
  EXPECT_EQ(byPath["Lamp/Bulb"]["position"], nlohmann::json::array({1.0, 2.5, 3.0}));
  const auto& camera = byPath["Eye"]["components"][0];
  EXPECT_EQ(camera["type"], "Camera");
  EXPECT_EQ(camera["fields"]["fieldOfView"], 70.0);
  // Class-wide values: the start-up quality detection chose the default rule without a GPU.
  EXPECT_EQ(state["classWide"]["Platform"]["targetFrameRate"], 60);
  EXPECT_EQ(state["classWide"]["GameOptimizationSettings"]["enableShadows"], true);
  // The scene's look, as the room sets it.
  EXPECT_EQ(state["classWide"]["RenderSettings"]["fog"]["end"], 12.0);
  EXPECT_NEAR(state["classWide"]["RenderSettings"]["ambient"][0].get<double>(), 0.1, 1e-6);
}

TEST(Cli, ValidateNamesTheProblem) {
  const Outcome good = Gloam("validate tests/app/data/room.json");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  const Outcome bad = Gloam("validate tests/app/data/broken.json");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(Has(bad, "broken.json:5")) << bad.output;
  EXPECT_TRUE(Has(bad, "fieldOfView")) << bad.output;
  const Outcome start = Gloam("--headless --scene tests/app/data/broken.json");
  EXPECT_EQ(start.exitCode, 1);
}

}  // namespace
