/*
 * Drives an Animator through a small two-layer controller and checks which state each layer is in,
 * what the parameters read and where the transforms end up. The fixture builds a Door with a Hinge
 * child and hands the controller over as inline JSON. A test then sets parameters or calls Play,
 * steps the world, and reads the result through State, the normalized time and HingeYaw.
 * Parameters change a state only when a frame runs, while Play and SetController act at once, so
 * the order of calls and frames matters.
 */
#include "engine/anim.h"
#include "engine/core.h"
#include "engine/reflect/field_traits.h"

#include <gtest/gtest.h>

#include <functional>

namespace gloam {
namespace {

// Sixty of these make one second, the length of the swing clip, so a frame turns the hinge by 90 /
// 60 = 1.5 degrees in Opening.
constexpr float kFrame = 1 / 60.0f;

// A door: its own object bobs and slides, its Hinge child swings. "Base Layer" holds the
// state machine under test; "Overlay" exists so that lookups across layers can be checked.
const char* const kDoor = R"({
  "parameters": {"open": false, "speed": 0.0, "slam": "trigger"},
  "clips": {
    "swing": {"length": 1, "curves": {
      "Hinge": {"rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
      ".": {"position": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [2, 1, 0]]]}
    }}
  },
  "layers": [{
    "name": "Base Layer",
    "states": [
      {"name": "Default", "transitions": [
        {"to": "Opening", "conditions": ["open"]},
        {"to": "Fast", "conditions": ["speed > 2"]}]},
      {"name": "Opening", "clip": "swing", "transitions": [
        {"to": "Open", "exitTime": 1},
        {"to": "Default", "conditions": ["!open"]}]},
      {"name": "Open", "clip": {"curves": {"Hinge": {"rotation": [[0, [0, 90, 0]]]}}}},
      {"name": "Fast", "clip": "swing", "speed": 2, "loop": true, "transitions": [
        {"to": "Default", "conditions": ["speed < 1"]}]},
      {"name": "Spin", "clip": {"curves": {"Hinge": {"rotation": [[0, [0, 0, 0]], [1, [0, 360, 0]]]}}}},
      {"name": "Haunted", "clip": {"curves": {"Ghost": {"position": [[0, [0, 0, 0]]]}}}}
    ],
    "anyState": [{"to": "Default", "conditions": ["slam"]}, {"to": "Spin", "conditions": ["speed > 10"]}]
  }, {
    "name": "Overlay",
    "states": [{"name": "Idle"}, {"name": "Shake"}]
  }]
})";

// Compares axis by axis, so a failure shows which one is off; a tolerance of 0 asks for equality.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// gtest makes a new fixture for each test, so no state, parameter or log line carries over from
// one to the next.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.ResetScene("anim");
    door = &world.CreateObject("Door");
    // The name matches the "Hinge" curves in kDoor. A curve whose target is missing is only
    // logged, as "Ghost" in the Haunted state shows.
    hinge = &world.CreateObject("Hinge", door);
    animator = door->AddComponent<Animator>();
    animator->SetController(AnimatorControllerRef::Inline(Json::parse(kDoor)));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
  std::string State(int layer = 0) const { return animator->GetCurrentState(layer).fullName; }
  float HingeYaw() const { return hinge->transform().LocalEulerAngles().y; }

  World world;
  SceneObject* door = nullptr;
  SceneObject* hinge = nullptr;
  Animator* animator = nullptr;
};

// No frame has run yet. Neither layer names an entry state, so the first one listed is used.
// IsInState takes the full or the short name and finds "Idle" although it is in the second layer.
TEST_F(AnimatorTest, StartsInEntryStatesOfEveryLayer) {
  EXPECT_EQ(State(0), "Base Layer.Default");
  EXPECT_EQ(animator->GetCurrentState(0).name, "Default");
  EXPECT_EQ(State(1), "Overlay.Idle");
  EXPECT_TRUE(animator->IsInState("Base Layer.Default"));
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->IsInState("Base Layer.Opening"));
}

// Layer -1 searches the layers for the name: "Shake" is not in layer 0 and is found in layer 1.
TEST_F(AnimatorTest, PlaySwitchesAtOnceByFullOrShortName) {
  struct Case {
    const char* state;
    int layer;
    float normalizedTime;
    int expectLayer;
    const char* expectFullName;
  } cases[] = {
      {"Base Layer.Opening", -1, 0.5f, 0, "Base Layer.Opening"},
      {"Opening", -1, 0.25f, 0, "Base Layer.Opening"},
      {"Opening", 0, 0, 0, "Base Layer.Opening"},
      {"Shake", -1, 0, 1, "Overlay.Shake"},
      {"Overlay.Shake", 1, 0.5f, 1, "Overlay.Shake"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    animator->SetController(animator->Controller());  // back to the entry states
    animator->Play(c.state, c.layer, c.normalizedTime);
    const AnimatorStateInfo info = animator->GetCurrentState(c.expectLayer);
    EXPECT_EQ(info.fullName, c.expectFullName);
    EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime);
    // With two layers, 1 - expectLayer is the other one, which has to keep its entry state.
    EXPECT_EQ(State(1 - c.expectLayer), c.expectLayer == 0 ? "Overlay.Idle" : "Base Layer.Default");
  }
  // The pose follows from the time played: a quarter through plus one frame of the 1 s swing.
  animator->SetBool("open", true);  // keeps Opening from falling back to Default
  // Play sets the time to 0.25 and the frame adds 1/60, so the hinge stands at 90 * 0.2667 = 24
  // degrees.
  animator->Play("Opening", 0, 0.25f);
  Frames(1);
  EXPECT_NEAR(HingeYaw(), 90 * (0.25f + kFrame), 1e-3f);
}

// A name of the wrong type is treated like a missing one: "speed" exists, but as a float, so
// SetBool refuses it.
TEST_F(AnimatorTest, UnknownStatesAndParametersLogOneLineAndChangeNothing) {
  struct Case {
    std::function<void()> call;
    const char* logged;
  } cases[] = {
      {[&] { animator->Play("Nowhere"); }, "no state \"Nowhere\" to play"},
      {[&] { animator->Play("Shake", 0); }, "no state \"Shake\" to play"},  // not in that layer
      {[&] { animator->Play("Opening", 5); }, "no layer 5"},
      {[&] { animator->SetBool("speed", true); }, "SetBool: no bool parameter \"speed\""},
      {[&] { animator->SetFloat("missing", 1); }, "SetFloat: no float parameter \"missing\""},
      {[&] { animator->SetTrigger("open"); }, "SetTrigger: no trigger parameter \"open\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Cleared before the call, so the single line counted below belongs to this case.
    world.log().Clear();
    c.call();
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_NE(world.log().Lines()[0].find("Animator on \"Door\""), std::string::npos);
    EXPECT_TRUE(world.log().Contains(c.logged)) << world.log().Lines()[0];
    EXPECT_EQ(State(0), "Base Layer.Default");
    EXPECT_EQ(State(1), "Overlay.Idle");
  }
  // Reads with an unknown name or the wrong type give false or 0.
  EXPECT_FALSE(animator->GetBool("missing"));
  EXPECT_EQ(animator->GetFloat("open"), 0);
}

// Fast is entered above 2 and left below 1, so a speed between the two keeps whichever of Default
// and Fast is current.
TEST_F(AnimatorTest, BoolAndFloatConditionsSwitchStates) {
  animator->SetBool("open", true);
  EXPECT_TRUE(animator->GetBool("open"));
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Opening");
  animator->SetBool("open", false);
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Default");

  animator->SetFloat("speed", 2);  // not above the threshold
  Frames(2);
  EXPECT_EQ(State(), "Base Layer.Default");
  animator->SetFloat("speed", 2.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Fast");
  animator->SetFloat("speed", 0.5f);
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Default");
}

TEST_F(AnimatorTest, TriggerFiresAnAnyStateTransitionOnceAndIsUsedUp) {
  animator->SetBool("open", true);
  Frames(10);
  ASSERT_EQ(State(), "Base Layer.Opening");
  animator->SetTrigger("slam");
  // "open" still holds, yet the layer stops at Default: it does not go on to Opening within the
  // same frame.
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Default");
  Frames(1);  // open still holds: back to opening, and the spent trigger does not slam it again
  EXPECT_EQ(State(), "Base Layer.Opening");
  Frames(5);
  EXPECT_EQ(State(), "Base Layer.Opening");

  animator->SetTrigger("slam");
  // Taken back before a frame runs, the trigger has no effect.
  animator->ResetTrigger("slam");
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Opening");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  // At 20 both Default's "speed > 2" and the any-state "speed > 10" hold. Spin wins, so any-state
  // transitions come before the state's own.
  animator->SetFloat("speed", 20);
  Frames(1);
  ASSERT_EQ(State(), "Base Layer.Spin");
  Frames(30);  // the condition still holds, yet Spin plays on
  EXPECT_EQ(State(), "Base Layer.Spin");
  // The frame that entered Spin left it at time 0, and the 30 after it make 30 / 60 = 0.5.
  // Restarting on each frame would keep the time near 0.
  EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayThrough) {
  animator->SetBool("open", true);
  Frames(1);  // into Opening, at its start
  Frames(58);
  EXPECT_EQ(State(), "Base Layer.Opening");
  EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 58 / 60.0f, 1e-4f);
  // The swing is through about two frames from here; the others leave room for rounding in the
  // summed frame times and for the switch itself.
  Frames(4);
  EXPECT_EQ(State(), "Base Layer.Open");
  EXPECT_NEAR(HingeYaw(), 90, 1e-3f);
}

TEST_F(AnimatorTest, ClipsInterpolateKeyframesOnTheObjectAndItsChild) {
  animator->SetBool("open", true);  // keep Opening and Fast from falling back to Default
  // 5 is above the 1 below which Fast falls back, and not above the 10 that would pull the layer
  // into Spin.
  animator->SetFloat("speed", 5);
  // At 0.75 s the door is halfway between its keys (0, 1, 0) at 0.5 s and (2, 1, 0) at 1 s, hence
  // (1, 1, 0). The order of the rows matters: Spin has no curve for the door, which therefore
  // keeps (0, 0.4, 0) from the Fast row before it.
  struct Case {
    const char* state;
    float seconds;  // one frame of this length after Play
    Vec3 doorPosition;
    float hingeYaw;
  } cases[] = {
      {"Opening", 0.25f, {0, 0.5f, 0}, 22.5f}, {"Opening", 0.75f, {1, 1, 0}, 67.5f},
      {"Fast", 0.3f, {0.4f, 1, 0}, 54},   // twice the speed: 0.6 s into the swing
      {"Fast", 0.6f, {0, 0.4f, 0}, 18},   // 1.2 s: loops round to 0.2 s
      {"Spin", 0.25f, {0, 0.4f, 0}, 90},  // angles blend one by one, so 0 -> 360 turns all the way
      {"Spin", 0.5f, {0, 0.4f, 0}, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.seconds));
    animator->Play(c.state);
    world.Frame(c.seconds);
    ExpectNear(door->transform().LocalPosition(), c.doorPosition);
    // Both sides are wrapped because the yaw read back may differ from the expected one by a full
    // turn.
    EXPECT_NEAR(WrapDegrees(HingeYaw()), WrapDegrees(c.hingeYaw), 1e-2f);
  }
}

TEST_F(AnimatorTest, TransformsWithoutCurvesStayFreeForOtherCode) {
  // In a state without a clip, code may drive the animator's transforms.
  door->transform().SetLocalPosition({5, 6, 7});
  hinge->transform().SetLocalEulerAngles({10, 20, 0});
  Frames(3);
  ExpectNear(door->transform().LocalPosition(), {5, 6, 7});
  ExpectNear(hinge->transform().LocalEulerAngles(), {10, 20, 0});

  // Open animates only the hinge: the door itself stays where code puts it.
  animator->Play("Open");
  Frames(1);
  EXPECT_NEAR(HingeYaw(), 90, 1e-3f);
  door->transform().SetLocalPosition({1, 2, 3});
  Frames(2);
  ExpectNear(door->transform().LocalPosition(), {1, 2, 3});
}

TEST_F(AnimatorTest, CurveOnAMissingObjectIsReportedOnce) {
  animator->Play("Haunted");
  // Cleared after Play, so the line counted comes from the frames: three of them apply the clip,
  // but the missing target is logged once.
  world.log().Clear();
  Frames(3);
  ASSERT_EQ(world.log().Lines().size(), 1u);
  EXPECT_TRUE(world.log().Contains("animates \"Ghost\""));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndWritesNothing) {
  animator->SetBool("open", true);
  animator->Play("Opening");
  // 15 frames are a quarter of the swing: a yaw of 22.5 degrees.
  Frames(15);
  const float yaw = HingeYaw();
  const float time = animator->GetCurrentState().normalizedTime;

  animator->SetEnabled(false);
  animator->SetBool("open", false);  // would leave Opening if evaluated
  hinge->transform().SetLocalEulerAngles({0, 0, 0});
  Frames(10);
  EXPECT_EQ(State(), "Base Layer.Opening");
  EXPECT_FLOAT_EQ(animator->GetCurrentState().normalizedTime, time);
  EXPECT_NEAR(HingeYaw(), 0, 1e-3f);

  // Put back before enabling, or the first frame would leave Opening through "!open".
  animator->SetBool("open", true);
  animator->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Opening");
  // The swing goes on from the held time, not from the 0 set by hand: 22.5 + 1.5 = 24 degrees.
  EXPECT_NEAR(HingeYaw(), yaw + 90 * kFrame, 1e-3f);
}

TEST_F(AnimatorTest, DeactivationResetsStateAndParameters) {
  SceneObject& house = world.CreateObject("House");
  // With the door under the house, the second pass switches off a parent, which has to reset the
  // animator just as switching off its own object does.
  door->SetParent(&house);
  for (SceneObject* switchedOff : {door, &house}) {
    SCOPED_TRACE(switchedOff->Name());
    animator->SetBool("open", true);
    // 1.5 is not above the 2 that leads to Fast, so the layer still goes to Opening.
    animator->SetFloat("speed", 1.5f);
    Frames(3);
    ASSERT_EQ(State(), "Base Layer.Opening");
    animator->SetTrigger("slam");

    switchedOff->Activate(false);
    // No frame runs in between: the reset is done by the time Activate(false) returns.
    EXPECT_EQ(State(), "Base Layer.Default");
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetFloat("speed"), 0);
    switchedOff->Activate(true);
    Frames(2);
    EXPECT_EQ(State(), "Base Layer.Default");
    animator->SetBool("open", true);
    Frames(3);
    EXPECT_EQ(State(), "Base Layer.Opening");  // the slam set before was cleared
  }
}

TEST_F(AnimatorTest, ClockScaleZeroFreezesEverything) {
  animator->SetFloat("speed", 5);
  animator->Play("Fast");
  Frames(10);
  const Vec3 position = door->transform().LocalPosition();
  const float time = animator->GetCurrentState().normalizedTime;

  world.clock().scale = 0;
  animator->SetFloat("speed", 0);  // would leave Fast if evaluated
  Frames(10);
  EXPECT_EQ(State(), "Base Layer.Fast");
  EXPECT_FLOAT_EQ(animator->GetCurrentState().normalizedTime, time);
  ExpectNear(door->transform().LocalPosition(), position, 0);

  world.clock().scale = 1;
  // The speed set during the freeze is acted on in the first frame in which time runs again.
  Frames(1);
  EXPECT_EQ(State(), "Base Layer.Default");
}

}  // namespace
}  // namespace gloam
