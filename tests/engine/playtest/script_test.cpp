/*
 * Runs JSON playtest scripts against a two-object scene and checks the failure counts, the exact
 * report text and the state the world is left in. A script goes through ParseScript, which refuses
 * bad input with a ScriptError before anything runs, and then RunScript, which plays the steps and
 * writes one line per failure. The Switch component supplies fields and operations for the scripts
 * to address. The last tests need no world and exercise parsing and value matching alone.
 */
#include "engine/playtest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gloam {
namespace {

// A small scene for the runner: a lamp whose switch counts presses and points at its bulb.
class Switch : public Component {
  GLOAM_CLASS(Switch)
 public:
  int presses = 0;
  float brightness = 0.5f;
  Vec3 offset{1, 2, 3};
  Ref<SceneObject> bulb;
  // Shared by all tests in the process: the Switch made in each SetUp takes it over in OnCreate,
  // so it is usable before the first frame.
  static Ref<Switch> instance;
  void OnCreate() override { instance = this; }
  // Grows by 0.1 per second of scaled time. At the 0.5 s step used here that is 0.05 a frame, and
  // nothing while the component is disabled.
  void OnFrame() override { brightness += 0.1f * world().clock().frameTime; }
  void Press() {
    ++presses;
    world().log().Line("click " + std::to_string(presses));
  }
  void SetBrightness(float value) { brightness = value; }
  void Mix(float share, int times) { brightness = share * static_cast<float>(times); }
  // Gives the scripts a call with a result to compare; Press, which returns nothing, is the
  // counterpart.
  bool PressedAtLeast(int times) const { return presses >= times; }
  // Goes through instance, so it needs a Switch that has already been created.
  static void PressAll() { instance->Press(); }
};
Ref<Switch> Switch::instance;

// Scripts reach only what is described under these names: members of one component after a dot, as
// in "Lamp/Switch.presses", class-wide ones after a double colon, as in "Switch::PressAll". The
// parameter types registered here also show up in failure texts, such as "Mix(float, int)", so
// changing a signature changes the expected output below.
GLOAM_DESCRIBE(Switch, Component) {
  r.Field("presses", &Switch::presses);
  r.Field("brightness", &Switch::brightness);
  r.Field("offset", &Switch::offset);
  r.Field("bulb", &Switch::bulb);
  r.ClassWide("instance", &Switch::instance);
  r.Operation("Press", &Switch::Press);
  r.Operation("SetBrightness", &Switch::SetBrightness);
  r.Operation("Mix", &Switch::Mix);
  r.Operation("PressedAtLeast", &Switch::PressedAtLeast);
  r.ClassOperation("PressAll", &Switch::PressAll);
}

class Playtest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& lamp = world.CreateObject("Lamp");
    SceneObject& bulb = world.CreateObject("Bulb", &lamp);
    bulb.transform().SetLocalPosition({0, 2, 0});
    // The bulb is both a child of the lamp and the target of this reference, so scripts can reach
    // it as "Lamp/Bulb" or through "Lamp/Switch.bulb".
    lamp.AddComponent<Switch>()->bulb = &bulb;
  }
  // Plays a script at 0.5 seconds a frame. The report is emptied first, so after a second Run in
  // the same test it holds only that run's lines; the world is not reset, so presses, clock and
  // log carry over.
  playtest::RunResult Run(const char* json, const playtest::StepHandler& screenshot = {},
                         long long frameCap = playtest::kMaxRunFrames) {
    out.str("");
    return playtest::RunScript(world, playtest::ParseScript(Json::parse(json)), 0.5f, out, {},
                               screenshot, frameCap);
  }
  World world;
  std::ostringstream out;
};

// Brightness traces the order of steps: Mix gives 0.125 * 4 = 0.5, SetBrightness makes it 0.25,
// and two frames add 2 * 0.05 for 0.35. Disabling the Switch then holds it at 0.35 through another
// second. Moving the lamp to x = 4 carries the child bulb from (0, 2, 0) to (4, 2, 0).
TEST_F(Playtest, APassingScriptPlaysCallsSetsAndChecks) {
  const auto result = Run(R"({"steps": [
    {"expect": "Lamp/Bulb.localPosition", "equals": [0, 2, 0]},
    {"expect": "Lamp/Switch.offset.y", "equals": 2},
    {"call": "Lamp/Switch.Press"},
    {"call": "Switch::PressAll"},
    {"call": "Lamp/Switch.Mix", "args": [0.125, 4]},
    {"expect": "Lamp/Switch.brightness", "equals": 0.5},
    {"call": "Switch::instance.SetBrightness", "args": [0.25]},
    {"expect": "Lamp/Switch.presses", "equals": 2},
    {"expect": "Switch::instance.brightness", "equals": 0.25},
    {"frames": 2},
    {"expect": "Switch::instance.brightness", "near": 0.35, "tolerance": 1e-4},
    {"expect": "Lamp/Switch.bulb.position", "equals": [0, 2, 0]},
    {"set": "Lamp/Switch.bulb.active", "value": false},
    {"expect": "Lamp/Bulb.live", "equals": false},
    {"set": "Lamp.position.x", "value": 4},
    {"expect": "Lamp/Bulb.position", "equals": [4, 2, 0]},
    {"set": "Lamp/Switch.enabled", "value": false},
    {"seconds": 1.0},
    {"expect": "Lamp/Switch.brightness", "near": 0.35, "tolerance": 1e-4},
    {"expectLog": "click 2"}
  ]})");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(result.failures, 0);
  // Ten "expect" steps and one "expectLog"; calls without an expected result and sets are not
  // counted.
  EXPECT_EQ(result.expectations, 11);
  // Two frames by number, then 1.0 s / 0.5 s = 2 more.
  EXPECT_EQ(world.clock().frameCount, 4u);
}

// A failure does not end the run: step 6 still passes after six failures, and step 7 is still
// tried. A call with a wrong number or type of arguments is reported as a failure too, not thrown
// out of the run.
TEST_F(Playtest, EveryFailedExpectationPrintsOneLine) {
  const auto result = Run(R"({"steps": [
    {"expect": "Lamp/Switch.presses", "equals": 3},
    {"expect": "Lamp/Switch.brightness", "near": 0.9, "tolerance": 0.1},
    {"expect": "Attic/Switch.presses", "equals": 0},
    {"expect": "Lamp/Switch.colour", "equals": 0},
    {"call": "Lamp/Switch.SetBrightness", "args": []},
    {"expectLog": "boom"},
    {"expect": "Lamp/Switch.presses", "equals": 0},
    {"call": "Lamp/Switch.Mix", "args": [0.5, "twice"]}
  ]})");
  EXPECT_EQ(result.failures, 7);
  EXPECT_EQ(result.ExitCode(), 1);
  EXPECT_EQ(out.str(),
            "step 0: Lamp/Switch.presses: expected 3, got 0\n"
            "step 1: Lamp/Switch.brightness: expected near 0.9 ± 0.1, got 0.5\n"
            "step 2: Attic/Switch.presses: expected 0, got nothing (nothing at the path \"Attic/Switch\")\n"
            "step 3: Lamp/Switch.colour: expected 0, got nothing (Switch has no field or operation \"colour\")\n"
            "step 4: call Lamp/Switch.SetBrightness: \"SetBrightness(float)\" takes 1 argument, got 0\n"
            "step 5: log: expected a line containing \"boom\", none so far\n"
            "step 7: call Lamp/Switch.Mix: \"Mix(float, int)\" argument 2: expected a whole number, "
            "got the text \"twice\"\n");
}

TEST_F(Playtest, ComparisonsResultsClocksAndComments) {
  // One frame takes brightness to 0.5 + 0.05 = 0.55, inside both bounds. "between" includes its
  // ends, so 3 lies in [3, 3], and a call without a result matches null. Halving the clock's scale
  // makes each later frame 0.25 s, so scene time is 0.5 + 2 * 0.25 = 1.0.
  const auto result = Run(R"({"comment": "what this script checks", "steps": [
    {"comment": "a step of its own", "frames": 1},
    {"expect": "Lamp/Switch.brightness", "greater": 0.5, "comment": "it grows"},
    {"expect": "Lamp/Switch.brightness", "less": 0.6},
    {"expect": "Lamp/Switch.offset.z", "between": [3, 3]},
    {"expect": "Lamp/Switch.bulb", "exists": true},
    {"expect": "Lamp/Cord.active", "exists": false},
    {"expect": "Lamp/Switch.offset.w", "exists": false},
    {"call": "Lamp/Switch.Press"},
    {"call": "Lamp/Switch.PressedAtLeast", "args": [1], "expectResult": true},
    {"call": "Lamp/Switch.Press", "expectResult": null},
    {"set": "Clock::scale", "value": 0.5},
    {"frames": 2},
    {"expect": "Clock::frameTime", "equals": 0.25},
    {"expect": "Clock::frameCount", "equals": 3},
    {"expect": "Clock::sceneTime", "equals": 1.0}
  ]})");
  EXPECT_EQ(out.str(), "");
  // Nine "expect" steps plus the two calls with "expectResult", which count as expectations as
  // well.
  EXPECT_EQ(result.expectations, 11);

  // The two presses made by the first script are still there, which is why these lines report 2.
  const auto failed = Run(R"({"steps": [
    {"expect": "Lamp/Switch.presses", "greater": 5},
    {"expect": "Lamp/Switch.label", "less": 5},
    {"expect": "Lamp/Switch.presses", "between": [3, 4]},
    {"expect": "Lamp/Switch.presses", "exists": false},
    {"expect": "Lamp/Cord.active", "exists": true},
    {"call": "Lamp/Switch.PressedAtLeast", "args": [5], "expectResult": true},
    {"set": "Clock::frameCount", "value": 0},
    {"set": "Clock::scale", "value": -1}
  ]})");
  EXPECT_EQ(failed.failures, 8);
  EXPECT_EQ(out.str(),
            "step 0: Lamp/Switch.presses: expected more than 5, got 2\n"
            "step 1: Lamp/Switch.label: expected less than 5, got nothing (Switch has no field or "
            "operation \"label\")\n"
            "step 2: Lamp/Switch.presses: expected between 3 and 4, got 2\n"
            "step 3: Lamp/Switch.presses: expected nothing, got 2\n"
            "step 4: Lamp/Cord.active: expected something, got nothing (nothing at the path "
            "\"Lamp/Cord\")\n"
            "step 5: call Lamp/Switch.PressedAtLeast: expected the result true, got false\n"
            "step 6: set Clock::frameCount: Clock::frameCount cannot be written\n"
            "step 7: set Clock::scale: the time scale is at least 0, got the number -1\n");
}

// A slash separates objects in a path, so a name holding one could not be addressed. Refused names
// leave the old one in place, which the third step confirms by still finding "Lamp".
TEST_F(Playtest, ObjectNamesFollowTheRulesOfLevelData) {
  const auto result = Run(R"({"steps": [
    {"set": "Lamp.name", "value": "a/b"},
    {"set": "Lamp.name", "value": ""},
    {"expect": "Lamp.name", "equals": "Lamp"}
  ]})");
  EXPECT_EQ(result.failures, 2);
  EXPECT_NE(out.str().find("step 0: set Lamp.name: a name is a text, not empty, without '/'"),
            std::string::npos)
      << out.str();
}

// The cap counts frames over the whole script: 3 from the first step leave 2 of the billion
// seconds asked for. Reaching it ends the run, so the "expectLog" step is never judged and adds no
// second failure.
TEST_F(Playtest, ARunStopsAtItsFrameCapAndPicturesThatFailAreFailures) {
  const auto capped = Run(R"({"steps": [{"frames": 3}, {"seconds": 1e9}, {"expectLog": "x"}]})",
                          {}, 5);
  EXPECT_EQ(world.clock().frameCount, 5u);
  EXPECT_EQ(capped.failures, 1);
  EXPECT_EQ(out.str(), "step 1: stopped: the run reached its cap of 5 frames\n");

  // The body only throws, so without the written return type the lambda would be deduced to return
  // void.
  const auto unwritable = [](World&, const playtest::Step&) -> bool {
    throw playtest::StepFailure("screenshot \"/x/y.png\" was not written");
  };
  const auto pictures = Run(R"({"steps": [{"screenshot": "/x/y.png"}]})", unwritable);
  EXPECT_EQ(pictures.ExitCode(), 1);
  EXPECT_EQ(out.str(), "step 0: screenshot \"/x/y.png\" was not written\n");
}

TEST_F(Playtest, AddressesLeadThroughEmptyReferencesToAClearFailure) {
  // The path still resolves as far as the Switch; the failure must name the field where it breaks
  // off.
  Switch::instance->bulb.reset();
  Run(R"({"steps": [{"expect": "Switch::instance.bulb.active", "equals": true}]})");
  EXPECT_NE(out.str().find("the field \"bulb\" refers to nothing"), std::string::npos) << out.str();
}

TEST(PlaytestScript, MalformedScriptsAreRefusedBeforeTheyRun) {
  // Each message is only a part of the expected error text. The huge whole numbers guard against
  // narrowing before the range check: in 32 bits 4294967296 would wrap to 0 and 4294967297 to 1,
  // which would pass as a screen width. Likewise 1e-300 would become 0 as a float.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"([1, 2])", "a playtest is a JSON object"},
      {R"({"scene": "x"})", "needs \"steps\""},
      {R"({"steps": [], "speed": 2})", "unknown key \"speed\""},
      {R"({"steps": [{"frames": -1}]})", "step 0: \"frames\" needs a whole number"},
      {R"({"steps": [{"frames": 1}, {"wait": 1}]})", "step 1: unknown step"},
      {R"({"steps": [{"expect": "A.b"}]})", "needs one of \"equals\", \"near\""},
      {R"({"steps": [{"expect": "A.b", "equals": 1, "less": 2}]})", "needs one of"},
      {R"({"steps": [{"expect": "A.b", "near": 1, "tolerance": "x"}]})", "\"tolerance\" needs a number"},
      {R"({"steps": [{"expect": "A.b", "greater": "x"}]})", "\"greater\" needs a number"},
      {R"({"steps": [{"expect": "A.b", "between": [2, 1]}]})", "\"between\" needs [low, high]"},
      {R"({"steps": [{"expect": "A.b", "exists": 1}]})", "\"exists\" needs true or false"},
      {R"({"steps": [{"comment": "only"}]})", "step 0: a step is an object"},
      {R"({"steps": [{"frames": 4294967296}]})", "step 0: \"frames\" needs a whole number"},
      {R"({"steps": [{"frames": 2.5}]})", "step 0: \"frames\" needs a whole number"},
      {R"({"steps": [{"seconds": 1e30}]})", "step 0: \"seconds\" needs a number"},
      {R"({"steps": [], "seed": 4294967296})", "\"seed\" needs a whole number from 0 to 4294967295"},
      {R"({"steps": [], "screen": [4294967297, 10]})", "\"screen\" needs [width, height]"},
      {R"({"steps": [], "screen": [20000, 10]})", "each from 1 to 16384"},
      {R"({"steps": [], "dt": 1e-300})", "\"dt\" needs a number from 0.0001 to 1"},
      {R"({"steps": [], "dt": 1e300})", "\"dt\" needs a number from 0.0001 to 1"},
      {R"({"steps": [], "platform": "ios"})", "\"platform\" needs \"desktop\" or \"android\""},
      {R"({"steps": [], "editor": "yes"})", "\"editor\" needs true or false"},
      {R"({"steps": [{"call": "A.b", "args": [], "expectResults": 1}]})", "unknown key \"expectResults\""},
      {R"({"steps": [{"expect": "A.b", "equals": 1, "tolerance": 1}]})", "\"tolerance\" goes with \"near\""},
      {R"({"steps": [{"call": 3}]})", "\"call\" needs a text"},
      {R"({"steps": [{"set": "A.b"}]})", "needs a \"value\""},
      {R"({"steps": [], "screen": [0, 10]})", "\"screen\" needs [width, height]"},
      {R"({"steps": [], "dt": 0})", "\"dt\" needs a number from 0.0001 to 1"},
  };
  for (const auto& c : cases) {
    try {
      playtest::ParseScript(Json::parse(c.json));
      // Reached only if nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const playtest::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // An unknown step is shown as a short excerpt, however large it is.
  try {
    // The braces build {"steps": [{"kkk...": 1}]}, one step whose only key is a million characters
    // long.
    playtest::ParseScript({{"steps", {{{std::string(1000000, 'k'), 1}}}}});
    ADD_FAILURE() << "accepted an unknown step";
  } catch (const playtest::ScriptError& e) {
    EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
  }
}

TEST(PlaytestScript, MatchingComparesNumbersAtFloatPrecisionOrWithinTolerance) {
  // 0.1f widened to double is about 0.1000000015, which differs from 0.1 as a double but equals it
  // once both are floats.
  EXPECT_TRUE(playtest::Matches(Json(0.1f), Json(0.1), false, 0));
  EXPECT_FALSE(playtest::Matches(Json(0.1001), Json(0.1), false, 0));
  // With the third argument true the last one is the tolerance, applied element by element: both
  // differ by 0.05, within 0.1.
  EXPECT_TRUE(playtest::Matches(Json::array({1.0, 2.0}), Json::array({1.05, 1.95}), true, 0.1));
  // Arrays of different lengths do not match, whatever the tolerance, and below a text does not
  // match a number.
  EXPECT_FALSE(playtest::Matches(Json::array({1.0}), Json::array({1.0, 2.0}), true, 0.1));
  EXPECT_FALSE(playtest::Matches(Json("1"), Json(1), false, 0));
}

}  // namespace
}  // namespace gloam
