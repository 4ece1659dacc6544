/*
 * Checks how an animator controller is read from JSON. Broken definitions go through
 * AnimatorController::Parse, and the error has to name the place and the cause; a good one is
 * checked for its states, lengths and defaults, and keyframe sampling is tried on its own. The
 * fixture tests go through the "controller" field in Animator's class table instead, with a
 * scratch folder as the content root. That root is set outside the fixture's own data, so TearDown
 * has to put the former one back.
 */
#include "engine/anim.h"
#include "engine/core.h"
#include "engine/reflect/field_traits.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gloam {
namespace {

// Builds a controller around one layer "Base Layer" whose pieces a case replaces.
Json Controller(const char* states, const char* extra = "") {
  // The pieces are pasted in as text: states has to be a complete JSON value, and extra has to end
  // with a comma because "layers" follows it. The fixed parameters give the conditions one bool,
  // one float and one trigger to name.
  return Json::parse(
      std::string(R"({"parameters": {"open": false, "speed": 0.0, "hit": "trigger"},)") + extra +
      R"("layers": [{"name": "Base Layer", "states": )" + states + "}]}");
}

// Gives text either way: a definition that parses without complaint yields "(no error)", which
// then fails the caller's checks. Only ValueError is caught, so an exception of another kind fails
// the test as well.
std::string ErrorOf(const Json& definition) {
  try {
    AnimatorController::Parse(definition, "door.json");
  } catch (const ValueError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(AnimatorControllerErrors, NameTheControllerLayerStateAndItem) {
  // The second keyframe has two numbers where three are needed. The case that passes this expects
  // the error at the clip, while the same states without it fail on the missing clip name.
  const char* swing =
      R"("clips": {"swing": {"curves": {"Hinge": {"rotation": [[0, [0, 0, 0]], [1, [0, 90]]]}}}},)";
  // The expected pieces are usually the place and the reason, so the wording between them is free
  // to change. Places are counted from 0: "keyframe 1" is the second keyframe.
  struct Case {
    Json definition;
    std::vector<const char*> expected;
  } cases[] = {
      {Controller(R"([{"name": "A", "transitions": [{"to": "Nowhere", "conditions": ["open"]}]}])"),
       {"layer \"Base Layer\", state \"A\", transition 0", "no state named \"Nowhere\""}},
      {Controller(R"([{"name": "A", "transitions": [{"to": "A", "conditions": ["opn"]}]}])"),
       {"state \"A\", transition 0, condition \"opn\"", "no parameter named \"opn\""}},
      {Controller(R"([{"name": "A", "transitions": [{"to": "A", "conditions": ["open > 1"]}]}])"),
       {"condition \"open > 1\"", "only float parameters compare"}},
      {Controller(R"([{"name": "A", "transitions": [{"to": "A", "conditions": ["speed"]}]}])"),
       {"condition \"speed\"", "needs a comparison"}},
      {Controller(
           R"([{"name": "A", "transitions": [{"to": "A", "conditions": ["speed > fast"]}]}])"),
       {"condition \"speed > fast\"", "expected a number"}},
      {Controller(R"([{"name": "A", "transitions": [{"to": "A", "conditions": ["!hit"]}]}])"),
       {"condition \"!hit\"", "trigger"}},
      {Controller(R"([{"name": "A", "transitions": [{"to": "A"}]}])"),
       {"state \"A\", transition 0", "needs conditions or an exit time"}},
      {Controller(R"([{"name": "A", "speed": "fast"}])"),
       {"state \"A\"", "\"speed\" must be a number"}},
      {Controller(R"([{"name": "A", "looping": true}])"),
       {"state \"A\"", "unknown key \"looping\""}},
      {Controller(R"([{"name": "A"}, {"name": "A"}])"),
       {"layer \"Base Layer\"", "two states are named \"A\""}},
      {Controller(R"([{"name": "A", "clip": "swing"}])"),
       {"state \"A\"", "no clip named \"swing\""}},
      {Controller(R"([{"name": "A", "clip": "swing"}])", swing),
       {"clip \"swing\", curve \"Hinge\" rotation", "keyframe 1", "[time, [x, y, z]]"}},
      {Controller(
           R"([{"name": "A", "clip": {"curves": {".": {"position": [[1, [0, 0, 0]], [0.5, [1, 0, 0]]]}}}}])"),
       {"state \"A\", clip, curve \".\" position", "keyframe 1", "before the previous"}},
      {Controller(
           R"([{"name": "A", "clip": {"length": 0.5, "curves": {".": {"position": [[1, [0, 0, 0]]]}}}}])"),
       {"state \"A\", clip", "beyond the length"}},
      {Controller(R"([{"name": "A", "clip": {"curves": {".": {"scale": [[0, [1, 1, 1]]]}}}}])"),
       {"curve \".\"", "unknown key \"scale\""}},
      {Controller("[]"), {"layer \"Base Layer\"", "at least one state"}},
      {Controller(R"(["A"])"), {"layer \"Base Layer\", state 0", "expected an object"}},
      {Json::parse(R"({"layers": [{"name": "L", "entry": "Missing", "states": [{"name": "A"}]}]})"),
       {"layer \"L\"", "the entry state \"Missing\" does not exist"}},
      {Json::parse(R"({"layers": [{"name": "L", "states": [{"name": "A"}],
                       "anyState": [{"to": "A", "exitTime": 1}]}]})"),
       {"layer \"L\", any state", "take no \"exitTime\""}},
      {Json::parse(
           R"({"parameters": {"open": "yes"}, "layers": [{"name": "L", "states": [{"name": "A"}]}]})"),
       {"parameter \"open\"", "\"trigger\""}},
      {Json::parse(
           R"({"layers": [{"name": "L", "states": [{"name": "A"}]}, {"name": "L", "states": [{"name": "B"}]}]})"),
       {"layer \"L\"", "two layers have this name"}},
      {Json::parse(R"({"layers": []})"), {"at least one layer"}},
      {Json::parse(R"({"layers": [{"states": [{"name": "A"}]}]})"),
       {"layer 0", "missing \"name\""}},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.definition);
    SCOPED_TRACE(error);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the name given to Parse.
    EXPECT_EQ(error.rfind("animator controller \"door.json\"", 0), 0u);
    for (const char* part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << part;
  }
}

TEST(AnimatorControllerDefinition, ReadsStatesClipsAndDefaults) {
  const auto c = AnimatorController::Parse(
      Controller(
          R"([{"name": "Idle"},
                     {"name": "Walk", "clip": "step", "speed": 2},
                     {"name": "Hold", "clip": "step", "loop": false}])",
          R"("clips": {"step": {"loop": true, "curves": {"": {"position": [[0, [0, 0, 0]], [0.4, [0, 0, 1]]]}}},
                              "pose": {"curves": {"Arm": {"rotation": [[0, [0, 45, 0]]]}}}},)"),
      "inline");
  const AnimatorLayer& layer = c->Layers().at(0);
  EXPECT_EQ(layer.entry, 0);  // the first state when no entry is named
  ASSERT_EQ(layer.states.size(), 3u);
  EXPECT_EQ(layer.states[1].fullName, "Base Layer.Walk");
  EXPECT_EQ(c->ClipOf(layer.states[0]), nullptr);
  EXPECT_EQ(c->LengthOf(layer.states[0]), 1);           // no clip: one second
  // The clip gives no length, so its last key at 0.4 s sets it. Walk's speed of 2 does not shorten
  // this value.
  EXPECT_FLOAT_EQ(c->LengthOf(layer.states[1]), 0.4f);  // the last keyframe
  EXPECT_EQ(layer.states[1].speed, 2);
  EXPECT_TRUE(layer.states[1].loop);   // from the clip
  EXPECT_FALSE(layer.states[2].loop);  // the state's own word wins
  // Full and short names give the same index; the prefix of another layer gives -1, although a
  // "Hold" exists here.
  EXPECT_EQ(layer.FindState("Base Layer.Hold"), 2);
  EXPECT_EQ(layer.FindState("Hold"), 2);
  EXPECT_EQ(layer.FindState("Other Layer.Hold"), -1);
  ASSERT_EQ(c->Parameters().size(), 3u);
  EXPECT_EQ(c->Parameters()[c->FindParameter("hit")].type, AnimatorParameter::Type::Trigger);
}

TEST(AnimationClip, SamplesHoldAtTheEndsAndWrapWhenLooping) {
  // Two keys share time 1, which makes a jump: x heads for 2 until then, and at 1 itself the later
  // key's 4 counts. At 0.75 the sample is halfway from 0 to 2, so x is 1. Times 0 and 3 lie
  // outside the keys and get the first and last value.
  const std::vector<Vec3Key> keys{
      {0.5f, {0, 0, 0}}, {1, {2, 0, 0}}, {1, {4, 0, 0}}, {2, {4, 2, 0}}};
  struct Case {
    float time;
    Vec3 value;
  } cases[] = {
      {0, {0, 0, 0}}, {0.75f, {1, 0, 0}}, {1, {4, 0, 0}}, {1.5f, {4, 1, 0}}, {3, {4, 2, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // z is 0 in all the keys, so x and y are enough to compare.
    const Vec3 v = SampleKeys(keys, c.time);
    EXPECT_FLOAT_EQ(v.x, c.value.x);
    EXPECT_FLOAT_EQ(v.y, c.value.y);
  }
  AnimationClip clip;
  clip.length = 2;
  // Without looping the time is held within 0 to 2. With looping whole lengths are taken off or
  // added: 5 - 2 * 2 = 1 and -0.5 + 2 = 1.5.
  EXPECT_FLOAT_EQ(clip.ClipTime(5, false), 2);
  EXPECT_FLOAT_EQ(clip.ClipTime(-1, false), 0);
  EXPECT_FLOAT_EQ(clip.ClipTime(5, true), 1);
  EXPECT_FLOAT_EQ(clip.ClipTime(-0.5f, true), 1.5f);  // playing backwards wraps too
}

// The controller field as level data gives it: a file under content/animators/ or inline.
class ControllerFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before SetRoot below replaces it, or there would be nothing to go back to.
    previousRoot = content::Root();
    std::filesystem::create_directories(root / "animators");
    Write("door.json", R"({"layers": [{"name": "Base Layer", "states": [{"name": "Shut"},
      {"name": "Ajar", "clip": {"curves": {".": {"position": [[0, [0, 3, 0]]]}}}}]}]})");
    // Cut off inside the array, for the case that expects "not valid JSON".
    Write("broken.json", R"({"layers": [)");
    // From here on a name such as "door.json" is looked up in animators/ under the scratch folder.
    content::SetRoot(root.Path());
    world.ResetScene("fields");
    animator = world.CreateObject("Door").AddComponent<Animator>();
  }
  // gtest runs this even when an assertion ended the test early, so a later test in the same
  // process does not inherit the scratch folder as its root.
  void TearDown() override { content::SetRoot(previousRoot); }
  void Write(const char* name, const char* text) {
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // test reads it. The animators folder has to exist by then, as ofstream creates no folders.
    std::ofstream(root / "animators" / name) << text;
  }
  // Goes through the class table rather than SetController, so that turning the JSON value into a
  // controller is tested too. A value that cannot be used throws ValueError from Set.
  void SetField(const Json& value) {
    Animator::StaticClass().FindField("controller")->access->Set(animator, value, NoObjects());
  }
  std::string ErrorSetting(const Json& value) {
    try {
      SetField(value);
    } catch (const ValueError& e) {
      return e.what();
    }
    return "(no error)";
  }

  std::filesystem::path previousRoot;
  testing::ScratchDir root;  // one folder per test: CTest runs the tests of this suite side by side
  // Declared after root and therefore destroyed before it.
  World world;
  Animator* animator = nullptr;
};

TEST_F(ControllerFieldTest, TakesAFileNameOrAnInlineDefinition) {
  SetField("door.json");
  EXPECT_EQ(animator->GetCurrentState().fullName, "Base Layer.Shut");
  // Reading the field gives back what was set, the file name here and the whole definition below,
  // not the contents of the file.
  EXPECT_EQ(Animator::StaticClass().FindField("controller")->access->Get(animator), "door.json");

  const Json inlineDefinition =
      Json::parse(R"({"layers": [{"name": "L", "states": [{"name": "S"}]}]})");
  SetField(inlineDefinition);
  EXPECT_EQ(animator->GetCurrentState().fullName, "L.S");
  EXPECT_EQ(Animator::StaticClass().FindField("controller")->access->Get(animator),
            inlineDefinition);

  // null is a valid value and takes the controller away again.
  SetField(nullptr);
  EXPECT_EQ(animator->Controller().controller, nullptr);
}

// For a missing file the message gives the path below the content root. A definition set directly
// has no file name, so its errors say "inline" instead.
TEST_F(ControllerFieldTest, BadReferencesAreValueErrors) {
  struct Case {
    Json value;
    const char* expected;
  } cases[] = {
      {"missing.json", "no animator controller file \"animators/missing.json\""},
      {"broken.json", "animator controller \"broken.json\": not valid JSON"},
      {"../escape.json", "no animator controller file"},
      {42, "expected an animator controller file name or definition"},
      {Json::parse(R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": 3}]}]})"),
       "animator controller \"inline\", layer \"L\", state \"S\""},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorSetting(c.value);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(ControllerFieldTest, CopiesAndOperationsWorkThroughTheClassTable) {
  SetField("door.json");
  SceneObject& copy = world.Copy(animator->object());
  auto* copied = copy.Get<Animator>();
  // Fatal checks, because the lines after them use the pointer and the controller.
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied->Controller().controller, nullptr);

  // The arguments come as a JSON array, here the state name alone, which leaves Play's layer and
  // time to their defaults. The two animators came from the same file, yet playing a state on the
  // copy has to leave the first one in Shut.
  Animator::StaticClass().FindOperation("Play")->Invoke(copied, Json::array({"Ajar"}), NoObjects());
  EXPECT_TRUE(copied->IsInState("Base Layer.Ajar"));
  EXPECT_TRUE(animator->IsInState("Base Layer.Shut"));
  world.Frame(1 / 60.0f);
  // Ajar's only key holds y at 3, while Shut has no clip, so nothing moves the first door from 0.
  EXPECT_FLOAT_EQ(copy.transform().LocalPosition().y, 3);
  EXPECT_FLOAT_EQ(animator->transform().LocalPosition().y, 0);
}

}  // namespace
}  // namespace gloam
