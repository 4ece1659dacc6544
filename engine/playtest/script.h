#pragma once
// Playtest scripts: a scene, a frame time, a seed, a screen size and a list of steps that play
// the game and check it. The runner prints one line per failed expectation.
//
//   { "scene": "gameScene", "dt": 0.0166667, "seed": 1, "screen": [1280, 720],
//     "steps": [ {"seconds": 8.5},
//                {"keyboard": {"w": true}}, {"frames": 30}, {"keyboard": {"w": false}},
//                {"call": "Player::Kill", "args": [true]},
//                {"set": "Player/PlayerController.moveSpeed", "value": 3},
//                {"expect": "PlayerController::localPlayer.lookY", "near": 0, "tolerance": 0.01},
//                {"expect": "Canvas/DeathScreen.active", "equals": true},
//                {"expect": "Player.position.y", "between": [0.9, 1.1]},
//                {"call": "Requirements::IsDone", "args": ["door"], "expectResult": false},
//                {"expectLog": "Detected GPU"} ] }
// A "comment" key is allowed on the script and on any step.

#include "engine/core.h"
#include "engine/reflect/field_traits.h"

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gloam::playtest {

// The script itself is malformed (not a failed expectation).
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bounds of every run, from the command line or a script: a frame time from a tenth of a
// millisecond to a second, at most kMaxRunFrames frames, screens of at most kMaxScreenSide pixels
// a side (what drivers allow for a picture).
inline constexpr float kMinDt = 1e-4f;
inline constexpr float kMaxDt = 1.0f;
inline constexpr long long kMaxRunFrames = 10'000'000;
inline constexpr int kMaxScreenSide = 16384;

struct Step {
  enum class Kind { Frames, Seconds, Input, Call, Set, Expect, ExpectLog, Screenshot };
  // How an expect step compares: `value` holds the expected value, [lo, hi] for Between and
  // whether something is there for Exists.
  enum class Check { Equals, Near, Greater, Less, Between, Exists };
  Kind kind;
  int frames = 0;
  float seconds = 0;
  std::string address;  // call, set, expect; the text of expectLog; the file of screenshot
  Json value;           // set: the value; expect: the expected value; call: the arguments
  Check check = Check::Equals;
  double tolerance = 0;
  std::optional<Json> expectResult;  // call: what the operation must return
  Json input;                        // the whole step, for input steps
};

struct Script {
  std::optional<std::string> scene;
  std::optional<float> dt;
  std::optional<std::uint32_t> seed;
  std::optional<Screen> screen;
  // What the game believes of where it runs, as the command line's --editor, --platform and
  // --gpu-name set it (the command line wins).
  std::optional<bool> editor;
  std::optional<bool> android;
  std::optional<std::string> gpuName;
  std::vector<Step> steps;
};

// Checks the whole script before anything runs; throws ScriptError naming the step.
Script ParseScript(const Json& json);

// A step that could not be carried out (a picture that cannot be written): a failure of the run.
struct StepFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Steps that a module adds (input devices, screenshots) are handed to these; each returns false
// for a step that is not its kind, throws ValueError for one of its kind that is malformed and
// StepFailure for one it cannot carry out.
using StepHandler = std::function<bool(World&, const Step&)>;

struct RunResult {
  int expectations = 0;
  int failures = 0;
  int ExitCode() const { return failures ? 1 : 0; }
};

// Runs the steps on a world whose scene is already loaded; failures go to `out`. Input steps go
// to `input`, screenshots to `screenshot` (either may be empty: such steps then fail the script).
// A run that would go past `frameCap` frames stops there with a failure. Throws ScriptError when a step turns out
// malformed while it runs.
RunResult RunScript(World& world, const Script& script, float dt, std::ostream& out,
                    const StepHandler& input, const StepHandler& screenshot,
                    long long frameCap = kMaxRunFrames);

// The number of frames of `dt` seconds that a run of `seconds` takes (a hair of rounding in
// seconds / dt does not add a frame); more than kMaxRunFrames comes back as kMaxRunFrames + 1.
long long FramesFor(float seconds, float dt);

// Whether `actual` matches `expected`: numbers within `tolerance` (or to float precision for an
// exact expectation), lists and objects element by element, everything else exactly.
bool Matches(const Json& actual, const Json& expected, bool near, double tolerance);

}  // namespace gloam::playtest
