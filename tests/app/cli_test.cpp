// The gloam binary end to end: options, headless runs, playtests, state dumps, validation.

#include "gloam_process.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// This process's files go into a folder of its own, so parallel runs never share one.
const gloam::testing::ScratchDir& Scratch() {
  // Made on the first call and kept until the process exits, so tests in one run share the folder
  // and must clear a name before they reuse it.
  static const gloam::testing::ScratchDir folder;
  return folder;
}

using gloam::testing::Gloam;
using gloam::testing::Outcome;

bool Has(const Outcome& o, const std::string& text) { return o.Has(text); }

TEST(Cli, HelpVersionAndBadOptions) {
  EXPECT_EQ(Gloam("--version").output, "gloam 0.1.0\n");
  const Outcome help = Gloam("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(Has(help, "--script FILE"));
  // Several cases sit at a limit. 4294967296 is 2^32, one more than 32 unsigned bits hold: cut to
  // 32 bits it would become 0 and pass as a valid count or seed. 1e-45 is above zero yet below the
  // floor of 0.0001, and 0.000001 s is shorter than the default frame of 1/60 s, so it would give
  // no frame at all.
  const struct {
    const char* args;
    const char* message;
  } bad[] = {
      {"--warp", "gloam: unknown option \"--warp\" (see gloam --help)\n"},
      {"--frames many", "gloam: --frames needs a whole number of at least 0\n"},
      {"--screen 800", "gloam: --screen needs WIDTHxHEIGHT, e.g. 1280x720, each from 1 to 16384\n"},
      {"--screen 20000x200", "gloam: --screen needs WIDTHxHEIGHT, e.g. 1280x720, each from 1 to 16384\n"},
      {"--scene", "gloam: --scene needs a value\n"},
      {"--autopilot death=", "gloam: --autopilot death= needs a kind\n"},
      {"--frames 4294967296", "gloam: --frames needs a whole number of at least 0\n"},
      {"--dt 1e-45", "gloam: --dt needs a number from 0.0001 to 1 (seconds)\n"},
      {"--seed 4294967296", "gloam: --seed needs a whole number\n"},
      {"--headless --seconds 1e30", "gloam: a run of more than 10000000 frames is refused\n"},
      {"--headless --seconds 0.000001", "gloam: --seconds 1e-06 is less than one frame of 0.0166667 s\n"},
      {"--autopilot --replay x.json", "gloam: --autopilot plays its own input: it cannot go with --replay\n"},
      {"--script x.json --autopilot", "gloam: --autopilot plays its own input: it cannot go with --script\n"},
      {"--replay x.json --settings s.json", "gloam: --replay takes the scene, seed, frame time, screen, length, "
                                            "platform, settings and service settings from the recording\n"},
  };
  for (const auto& b : bad) {
    const Outcome o = Gloam(b.args);
    // Throughout these tests 2 means that the request itself was refused, and 1 that a run or a
    // check failed.
    EXPECT_EQ(o.exitCode, 2) << b.args;
    EXPECT_EQ(o.output, b.message);
  }
  EXPECT_EQ(Gloam("--data /nonexistent --headless").exitCode, 2);
}

TEST(Cli, AHeadlessRunEndsWithASummary) {
  // 12 frames of 0.25 s make the 3.00 s expected below; 0.25 is exact in binary, so no rounding
  // creeps into the sum.
  const Outcome o = Gloam("--headless --frames 12 --dt 0.25");
  EXPECT_EQ(o.exitCode, 0) << o.output;
  // The start scene hands over to the game scene on its first frame.
  EXPECT_TRUE(Has(o, "gloam: 12 frames, 3.00 s of game time, scene \"gameScene\"")) << o.output;
}

TEST(Cli, ServiceSettingsComeFromTheCommandLineAndTheEnvironment) {
  // The single quotes keep the message's spaces inside one argument. A failed ad service is only
  // logged: the run still has to exit with 0.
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
  // The same bad identifier is in the environment, so completing proves that --service wins over
  // it.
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

  // A failed expectation is an ordinary result, exit code 1, and its line gives the step, the
  // field and both values.
  const Outcome fail = Gloam("--headless --script tests/app/data/failing.json");
  EXPECT_EQ(fail.exitCode, 1);
  EXPECT_TRUE(Has(fail, "step 0: Lamp.localPosition: expected [1,2,4], got [1.0,2.0,3.0]\n")) << fail.output;
  EXPECT_FALSE(Has(fail, "step 1:"));

  const Outcome malformed = Gloam("--headless --script tests/app/data/malformed.json");
  EXPECT_EQ(malformed.exitCode, 2);
  EXPECT_TRUE(Has(malformed, "step 0: unknown step")) << malformed.output;
}

TEST(Cli, ARunThatCannotDoWhatItWasAskedFails) {
  // --frames and --seconds cap a script's run.
  const Outcome capped = Gloam("--script tests/app/data/long.json --frames 10");
  EXPECT_EQ(capped.exitCode, 1) << capped.output;
  EXPECT_TRUE(Has(capped, "step 0: stopped: the run reached its cap of 10 frames")) << capped.output;
  EXPECT_TRUE(Has(capped, "gloam: 10 frames")) << capped.output;

  // The GL driver's own allocations are not this program's leaks.
  const std::string driver = "ASAN_OPTIONS=detect_leaks=0";
  const Outcome picture = Gloam("--script tests/app/data/unwritable_picture.json", driver);
  EXPECT_EQ(picture.exitCode, 1) << picture.output;
  EXPECT_TRUE(Has(picture, "step 1: screenshot \"/nonexistent-folder/x.png\" was not written"))
      << picture.output;

  // /dev/full is a Linux device on which every write fails for want of space. The expected message
  // shows that it is turned down by its kind, as not a regular file, before a write is tried.
  const Outcome full = Gloam("--headless --frames 1 --scene tests/app/data/room.json "
                             "--screen 64x64 --screenshot /dev/full", driver);
  EXPECT_EQ(full.exitCode, 1) << full.output;
  EXPECT_TRUE(Has(full, "refusing to write /dev/full: not a regular file")) << full.output;

  // The autopilot keeps to --frames like any run, and fails when its route is not done by then.
  const Outcome pilot = Gloam("--headless --autopilot --frames 5");
  EXPECT_EQ(pilot.exitCode, 1) << pilot.output;
  EXPECT_TRUE(Has(pilot, "autopilot: still on the route after 5 frames")) << pilot.output;
  EXPECT_TRUE(Has(pilot, "gloam: 5 frames")) << pilot.output;

  const std::string pipe = (Scratch() / "fifo-scene.json").string();
  // mkfifo fails if the name exists, so one left by an earlier pass of this test in the same
  // process has to go first.
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a FIFO to read blocks until something opens it to write, and here nothing does. If the
  // check for a regular file were lost, this call would hang rather than fail.
  const Outcome fifo = Gloam("--headless --frames 1 --scene " + pipe);
  EXPECT_EQ(fifo.exitCode, 1) << fifo.output;
  EXPECT_TRUE(Has(fifo, pipe + ": not a regular file")) << fifo.output;
  std::remove(pipe.c_str());
}

TEST(Cli, AWindowedRunKeepsItsLogInTheStateFolder) {
  // A windowed run needs a display; xvfb-run gives it a virtual one. A machine without it skips
  // the test instead of failing.
  if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
  const std::string state = (Scratch() / "state-home").string();
  // Emptied so that the log read below can only come from this run, which has to make the folders
  // itself.
  std::filesystem::remove_all(state);
  // The second argument stands before the program on the command line, so it can carry variables
  // and a wrapper command; -a lets xvfb-run pick a free display number.
  const Outcome o = Gloam("--frames 3 --scene tests/app/data/room.json",
                          "XDG_STATE_HOME=" + state + " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a");
  ASSERT_EQ(o.exitCode, 0) << o.output;
  std::ifstream log(state + "/gloam/gloam.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Applying default optimization settings\n"), std::string::npos) << text;

  // A FIFO at the log's place would stall the game until someone read it: it is left alone.
  std::filesystem::remove(state + "/gloam/gloam.log");
  ASSERT_EQ(mkfifo((state + "/gloam/gloam.log").c_str(), 0600), 0);
  // timeout turns a game stuck on the FIFO into a failing exit code after 60 s. Exit code 0 is
  // wanted because losing the log file must not cost the player the game.
  const Outcome fifo = Gloam("--frames 3 --scene tests/app/data/room.json",
                             "XDG_STATE_HOME=" + state + " ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a");
  EXPECT_EQ(fifo.exitCode, 0) << fifo.output;
  EXPECT_TRUE(Has(fifo, "gloam.log: not a regular file; the log goes to the console only")) << fifo.output;
}

// A content folder without the house, or without a template the house names, is an error, not a
// quiet run of the loading screen.
TEST(Cli, AContentFolderMissingAPieceIsAnError) {
  const struct {
    const char* removed;
    const char* message;
  } cases[] = {
      {"scenes/gameScene.json", "gloam: Could not load scene \"gameScene\": "},
      {"templates/battery.json", "no template named \"battery\""},
  };
  for (const auto& c : cases) {
    const std::string content = (Scratch() / "partial-content").string();
    // Both cases use the same folder. Starting from nothing brings back the piece the last case
    // removed, and the copy would report an error on files already there.
    std::filesystem::remove_all(content);
    std::filesystem::copy(GLOAM_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content + "/" + c.removed);
    // 30 frames are allowed but 1 is expected, which shows that the error ended the run and not
    // the cap.
    const Outcome o = Gloam("--headless --frames 30 --data " + content);
    EXPECT_EQ(o.exitCode, 1) << c.removed << "\n" << o.output;
    EXPECT_TRUE(Has(o, c.message)) << o.output;
    EXPECT_TRUE(Has(o, "gloam: 1 frames")) << "the run stops there: " << o.output;
  }
}

// A hand-edited settings file with bindings that name no control: the game starts and plays, with
// one line for each binding it drops.
TEST(Cli, APlayersSettingsFileNeverStopsTheGame) {
  const std::string settings = (Scratch() / "bad-bindings.json").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the game opens the file.
  std::ofstream(settings, std::ios::trunc) << R"({"bindings": {
      "b0000003-0000-4000-8000-00000000b003": "<Keyboard>/nosuchkey",
      "d0000002-0000-4000-8000-00000000d002": "garbage"}})";
  const Outcome o = Gloam("--headless --frames 3 --scene tests/app/data/room.json --settings " + settings);
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_TRUE(Has(o, "Settings: " + settings + ": binding \"b0000003-0000-4000-8000-00000000b003\" = "
                     "\"<Keyboard>/nosuchkey\" names no control")) << o.output;
  EXPECT_TRUE(Has(o, settings + ": binding \"d0000002-0000-4000-8000-00000000d002\" = \"garbage\"")) << o.output;
  EXPECT_TRUE(Has(o, "gloam: 3 frames")) << o.output;
}

TEST(Cli, DumpStateWritesObjectsFieldsAndClassWideValues) {
  const gloam::testing::ScratchDir scratch;
  const std::string file = (scratch / "state.json").string();
  const Outcome o = Gloam("--headless --frames 2 --scene tests/app/data/room.json --dump-state " + file);
  ASSERT_EQ(o.exitCode, 0) << o.output;
  std::ifstream in(file);
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["scene"], "room");
  EXPECT_EQ(state["frameCount"], 2);
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& object : state["objects"]) byPath[object["path"]] = object;
  // Checked first, since operator[] on a missing path would quietly add an empty entry.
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
  // 0.1 has no exact binary form: as a float it widens to about 0.1000000015, so equality with the
  // double 0.1 would fail, where 12.0 and 70.0 compare exactly.
  EXPECT_NEAR(state["classWide"]["RenderSettings"]["ambient"][0].get<double>(), 0.1, 1e-6);
}

TEST(Cli, ValidateNamesTheProblem) {
  const Outcome good = Gloam("validate tests/app/data/room.json");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_EQ(Gloam("--data content validate tests/app/data/room.json").exitCode, 0);
  const Outcome bad = Gloam("validate tests/app/data/broken.json");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(Has(bad, "broken.json:5")) << bad.output;
  EXPECT_TRUE(Has(bad, "fieldOfView")) << bad.output;
  const Outcome start = Gloam("--headless --scene tests/app/data/broken.json");
  EXPECT_EQ(start.exitCode, 1);
  // Again a temporary, closed before validate reads the file. The step has a wait but no beat, and
  // the expected line speaks of a route step, so the file was checked as a route.
  std::ofstream(Scratch() / "bad.route.json") << R"({"endScreen": "E", "steps": [{"wait": 1}]})";
  const Outcome route = Gloam("validate " + (Scratch() / "bad.route.json").string());
  EXPECT_EQ(route.exitCode, 1);
  EXPECT_TRUE(Has(route, "bad.route.json: route step 0: a step names its \"beat\"")) << route.output;
}

// What ships must pass what a level designer is told to run: every scene, every template and
// every autopilot route of the content folder.
TEST(Cli, EveryShippedSceneTemplateAndRouteValidates) {
  int files = 0;
  // Only the files directly in each folder are listed. The listing goes through the source
  // folder's path, while validate gets the short one, resolved from where the program runs.
  for (const char* folder : {"content/scenes", "content/templates"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GLOAM_SOURCE_DIR) / folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(name);
      ++files;
      const Outcome o = Gloam("validate " + std::string(folder) + "/" + name);
      EXPECT_EQ(o.exitCode, 0) << o.output;
    }
  // Without a floor, empty folders would let the loop pass having checked nothing.
  EXPECT_GE(files, 20);
}

}  // namespace
