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
  // Built on the first call and shared by every test in this process, so the file names used below
  // must differ from test to test.
  static const gloam::testing::ScratchDir folder;
  return folder;
}

using gloam::testing::Fnv1a;
using gloam::testing::Gloam;
using gloam::testing::Outcome;

// Both paths are relative to the source tree. The script is passed on to gloam, which runs from
// there; the pin is read by this process, so its use puts GLOAM_SOURCE_DIR in front.
const std::string kScript = "tests/determinism/run.json";
const std::string kPinFile = "tests/determinism/pinned_hash.txt";

// A file that cannot be opened reads as the empty text, with no error of its own, so callers have
// to check for emptiness where it matters.
std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs gloam once with `args` and returns the state dump it wrote, or the empty text if it wrote
// none. `name` must be unique within the process, as it names the dump file.
std::string Dump(const std::string& args, const std::string& name, const std::string& env = "") {
  const std::string file = (Scratch() / ("determinism-" + name + ".json")).string();
  // A dump left under this name would otherwise be read as the result of a run that wrote nothing.
  std::remove(file.c_str());
  const Outcome o = Gloam(args + " --dump-state " + file, env);
  // An ASSERT cannot be used in a function that returns a value, so a failed run is reported here
  // and the caller still goes on with whatever was read.
  EXPECT_EQ(o.exitCode, 0) << o.output;
  return Read(file);
}

TEST(Determinism, TheFixedRunEndsInThePinnedState) {
  const std::string first = Dump("--headless --script " + kScript, "first");
  const std::string second = Dump("--headless --script " + kScript, "second");
  // Two runs that both dumped nothing would compare equal below.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second) << "two runs of " << kScript << " ended in different states";
  std::string pinned = Read(std::string(GLOAM_SOURCE_DIR "/") + kPinFile);
  // Drops the line end of the pin file: "ab12\n" has its last other character at 3 and is cut from
  // 4. In an empty or blank file nothing is found, npos + 1 wraps to 0, and the whole text goes.
  pinned.erase(pinned.find_last_not_of(" \n") + 1);
  EXPECT_EQ(Fnv1a(first), pinned)
      << "The simulation changed: the state dump of " << kScript << " hashes to " << Fnv1a(first)
      << ", the pin is " << pinned << ". If the change is meant, write " << Fnv1a(first)
      << " into " << kPinFile << " and say in the commit what changed the simulation.";
}

TEST(Determinism, AReplayOfARecordingEndsInTheSameState) {
  const std::string recording = (Scratch() / "determinism.recording.json").string();
  // The recording and the reference dump come from the same run, so both replays are measured
  // against the state that very recording ended in.
  const std::string recorded = Dump("--headless --script " + kScript + " --record " + recording, "recorded");
  const std::string replayed = Dump("--headless --replay " + recording, "replayed");
  ASSERT_FALSE(recorded.empty());
  EXPECT_TRUE(recorded == replayed) << "a headless replay ended elsewhere";
  // The shell answers nonzero when the tool is not installed. The headless comparison above has
  // already counted by then; only the windowed half is skipped.
  if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
  // Without --headless the replay opens a window, here on a virtual display; -a picks a free
  // display number, so parallel runs do not collide.
  const std::string windowed =
      Dump("--replay " + recording, "windowed", "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a");
  EXPECT_TRUE(recorded == windowed) << "a replay in a window ended elsewhere";
}

// A recording carries the player's settings and the service settings it was made under, so a
// replay without them (another machine, no --settings) still ends where the recording did.
TEST(Determinism, AReplayRunsUnderTheRecordingsSettingsAndServices) {
  const std::string settings = (Scratch() / "replayed-settings.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before gloam
  // starts.
  std::ofstream(settings, std::ios::trunc) << R"({"masterVolume": 0.25, "invertLook": true})";
  const std::string recording = (Scratch() / "settings.recording.json").string();
  const std::string run = "--headless --frames 20 --scene tests/app/data/room.json";
  const std::string recorded = Dump(run + " --settings " + settings + " --service adCardSeconds=2 --record " +
                                        recording, "with-settings");
  // Shows that the settings file took effect; had it been ignored, both runs would use the
  // defaults and agree without proving anything.
  ASSERT_NE(recorded.find("\"masterVolume\": 0.25"), std::string::npos);
  const std::string replayed = Dump("--headless --replay " + recording, "with-settings-replayed");
  EXPECT_TRUE(recorded == replayed) << "the replay ran under other settings";
  EXPECT_NE(replayed.find("\"adCardSeconds\": 2"), std::string::npos);

  // An end that differs from the recording's is said, and fails the replay.
  std::string text = Read(recording);
  // The last match is wanted, the one in the closing end line. The searched text is 9 characters
  // long, so state + 9 is the first character of the recorded value.
  const std::size_t state = text.rfind("\"state\":\"");
  ASSERT_NE(state, std::string::npos) << text.substr(text.size() > 200 ? text.size() - 200 : 0);
  // Swaps one character for a different one in every case: '0' becomes '1', anything else becomes
  // '0'. The length and the JSON stay intact, so only the comparison of end states can fail.
  text[state + 9] = text[state + 9] == '0' ? '1' : '0';
  std::ofstream(recording, std::ios::trunc) << text;
  const Outcome o = Gloam("--headless --replay " + recording);
  // A replay that runs but ends elsewhere exits with 1; a recording that is refused exits with 2,
  // as the next test expects.
  EXPECT_EQ(o.exitCode, 1) << o.output;
  EXPECT_TRUE(o.Has("the replay ended in another state than the recording did")) << o.output;
}

// Every value is held to the rule the command line holds it to, with the same words, and the
// line and field it is in; a hostile file is refused without being held whole.
TEST(Determinism, BrokenRecordingsAreRefused) {
  const std::string file = (Scratch() / "broken.recording.json").string();
  const std::string head = R"({"gloamRecording": 2, "scene": "startScene", "seed": 1, "android": false,)"
                           R"( "editor": false, "gpuName": null, "settings": {}, "firstLaunch": false, "services": {}, )";
  const std::string good = head + R"("dt": 0.02, "screen": [64, 64]})" + "\n";
  // The run ends at frame 3, which is what makes an entry for frame 9 come too late in the cases
  // below.
  const std::string end = R"({"end": 3, "state": "0"})" "\n";
  const std::string dt = "--dt needs a number from 0.0001 to 1 (seconds)";
  const std::string screen = "--screen needs WIDTHxHEIGHT, e.g. 1280x720, each from 1 to 16384";
  // `message` is what must follow the file's path in the output: the line number, then the field
  // and the reason. It is searched for as a part of the output, so it may stop before the reason
  // does.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"steps": []})", ":1: not a gloam recording"},
      {R"({"gloamRecording": 1, "scene": "startScene"})", ":1: \"gloamRecording\": a recording of format 1"},
      {head + R"("dt": 1000, "screen": [64, 64]})" "\n" + end, ":1: \"dt\": 1000 is refused: " + dt},
      {head + R"("dt": 1e30, "screen": [64, 64]})" "\n" + end, ":1: \"dt\": 1e+30 is refused: " + dt},
      {head + R"("dt": 1e-40, "screen": [64, 64]})" "\n" + end, ":1: \"dt\": 1e-40 is refused: " + dt},
      {head + R"("dt": 0.02, "screen": [0, 64]})" "\n" + end, ":1: \"screen\": [0,64] is refused: " + screen},
      {head + R"("dt": 0.02, "screen": [-5, 64]})" "\n" + end, ":1: \"screen\": [-5,64] is refused: " + screen},
      {head + R"("dt": 0.02, "screen": [1e30, 64]})" "\n" + end, ":1: \"screen\": [1e+30,64] is refused: " + screen},
      {head + R"("dt": 0.02, "screen": [64.5, 64]})" "\n" + end, ":1: \"screen\": [64.5,64] is refused: " + screen},
      {good + R"({"frame": 1, "dt": 1000})" "\n" + end, ":2: \"dt\": 1000 is refused: " + dt},
      {good + R"({"frame": 1, "screen": [1e30, 1], "focused": true})" "\n" + end, ":2: \"screen\": [1e+30,1] is refused"},
      {std::string(head).replace(head.find("\"services\": {}"), 14, R"("services": {"adCardSeconds": "soon"})") +
           R"("dt": 0.02, "screen": [64, 64]})" "\n" + end,
       ":1: \"services\": service setting adCardSeconds needs"},
      {head + R"("dt": 0.02, "screen": [64, 64], "frameTimes": []})" "\n" + end, ":1: \"frameTimes\": not a field"},
      {good + R"({"frame": 1, "type": "telepathy"})" "\n" + end, ":2: event: no input event of the type"},
      {good + R"({"frame": 2, "type": "key", "key": "w", "down": true})" "\n" +
           R"({"frame": 1, "type": "key", "key": "w", "down": false})" "\n" + end,
       ":3: \"frame\": entries go in frame order"},
      {good + R"({"frame": 9, "type": "key", "key": "w", "down": true})" "\n" + end, ":3: \"end\": comes before"},
      {good + R"({"end": 1e12, "state": "0"})" "\n", ":2: \"end\": expected a whole number"},
      {good, ":2: \"end\": the recording stops before its end line"},
      {good + std::string(3 << 20, ' ') + "\n" + end, ":2: a line longer than 1 MiB"},
      {"{\n \"gloamRecording\": 1\n}\n", ":1: a recording of an older format"},
      {[&] {
         std::string many = good;
         for (int i = 0; i < 10001; ++i) many += R"({"frame": 0, "type": "key", "key": "w", "down": true})" "\n";
         return many + end;
       }(),
       ":10002: \"frame\": more than 10000 entries in one frame"},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same file, which is closed again before gloam reads it.
    std::ofstream(file, std::ios::trunc) << c.text;
    const Outcome o = Gloam("--headless --replay " + file);
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_TRUE(o.Has(file + c.message)) << c.message << "\n" << o.output;
  }
  EXPECT_EQ(Gloam("--replay x.json --seed 3").exitCode, 2);
}

}  // namespace
