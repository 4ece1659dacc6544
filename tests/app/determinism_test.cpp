// The simulation is pinned: a fixed playtest of a scene of its own (tests/determinism) must end in
// a state whose dump hashes to the pinned value, run after run; a recording of that run, replayed
// headless or in a window, ends in the very same state.

#include "gloam_process.h"

#include <gtest/gtest.h>

#include "tests/support/fnv1a.h"
#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// This process's files go into a folder of its own, so parallel runs never share one.
const gloam::testing::ScratchDir& Scratch() {
  static const gloam::testing::ScratchDir folder;
  return folder;
}

using gloam::testing::Fnv1a;
using gloam::testing::Gloam;
using gloam::testing::Outcome;

const std::string kScript = "tests/determinism/run.json";
const std::string kPinFile = "tests/determinism/pinned_hash.txt";

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Dump(const std::string& args, const std::string& name, const std::string& env = "") {
  const std::string file = (Scratch() / ("determinism-" + name + ".json")).string();
  std::remove(file.c_str());
  const Outcome o = Gloam(args + " --dump-state " + file, env);
  EXPECT_EQ(o.exitCode, 0) << o.output;
  return Read(file);
}

TEST(Determinism, TheFixedRunEndsInThePinnedState) {
  const std::string first = Dump("--headless --script " + kScript, "first");
  const std::string second = Dump("--headless --script " + kScript, "second");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second) << "two runs of " << kScript << " ended in different states";
  std::string pinned = Read(std::string(GLOAM_SOURCE_DIR "/") + kPinFile);
  pinned.erase(pinned.find_last_not_of(" \n") + 1);
  EXPECT_EQ(Fnv1a(first), pinned)
      << "The simulation changed: the state dump of " << kScript << " hashes to " << Fnv1a(first)
      << ", the pin is " << pinned << ". If the change is meant, write " << Fnv1a(first)
      << " into " << kPinFile << " and say in the commit what changed the simulation.";
}

TEST(Determinism, AReplayOfARecordingEndsInTheSameState) {
  const std::string recording = (Scratch() / "determinism.recording.json").string();
  const std::string recorded = Dump("--headless --script " + kScript + " --record " + recording, "recorded");
  const std::string replayed = Dump("--headless --replay " + recording, "replayed");
  ASSERT_FALSE(recorded.empty());
  EXPECT_TRUE(recorded == replayed) << "a headless replay ended elsewhere";
  if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
  const std::string windowed =
      Dump("--replay " + recording, "windowed", "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a");
  EXPECT_TRUE(recorded == windowed) << "a replay in a window ended elsewhere";
}

TEST(Determinism, BrokenRecordingsAreRefused) {
  const std::string file = (Scratch() / "broken.recording.json").string();
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"steps": []})", "not a gloam recording"},
      {R"({"gloamRecording": 1, "scene": "startScene", "seed": 1, "dt": 0.02, "screen": [64, 64],
           "android": false, "editor": false, "frameTimes": [[0.02, 1e12]], "window": [],
           "events": []})", ": \"frameTimes\": expected a whole number"},
      {R"({"gloamRecording": 1, "scene": "startScene", "seed": 1, "dt": 0.02, "screen": [64, 64],
           "android": false, "editor": false, "frameTimes": [[0.02, 3]], "window": [],
           "events": [{"frame": 1, "type": "telepathy"}]})", "event 0: no input event of the type"},
  };
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.text;
    const Outcome o = Gloam("--headless --replay " + file);
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_TRUE(o.Has(c.message)) << o.output;
  }
  EXPECT_EQ(Gloam("--replay x.json --seed 3").exitCode, 2);
}

}  // namespace
