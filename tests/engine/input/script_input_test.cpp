/*
 * Checks how ApplyScriptInput turns JSON steps into input events. It has three outcomes: true for
 * an input step, false for a step that is something else, and a ValueError for an input step with
 * a mistake in it. Events take effect in the next frame, and the values they set last until
 * another step changes them.
 */
#include "engine/reflect/field_traits.h"
#include "input_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

using ::testing::HasSubstr;

class ScriptInput : public testing::InputTest {};

TEST_F(ScriptInput, OtherStepsAreNotInput) {
  // False lets a caller try the step as something else, so even JSON that is no object must not
  // throw.
  for (const char* step : {R"({"frames": 3})", R"({"expect": "A.b", "equals": 1})", "[1, 2]", "7"})
    EXPECT_FALSE(ApplyScriptInput(input, Json::parse(step))) << step;
}

TEST_F(ScriptInput, InputsStayAsSetUntilChanged) {
  InputAction& move = Game("Move");
  StepFrame(R"({"keyboard": {"d": true}})");
  // The step is not repeated: the key counts as held through these frames, and Move keeps reading
  // 1 on x.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(move.ReadVec2(), Vec2(1, 0));
  // One step can connect a gamepad and set its controls; the connection takes effect before the
  // values.
  StepFrame(R"({"gamepad": {"id": 3, "connect": true, "leftTrigger": 0.25,
                "rightStick": [0, -1], "buttons": {"leftShoulder": true}}})");
  Frame();
  const Gamepad& pad = *input.FindGamepad(3);
  EXPECT_FLOAT_EQ(pad.leftTrigger().ReadFloat(), 0.25f);
  EXPECT_EQ(pad.rightStick().ReadVec2(), Vec2(0, -1));
  EXPECT_TRUE(pad.Control("leftShoulder").IsPressed());
  EXPECT_TRUE(pad.physical());
}

TEST_F(ScriptInput, MalformedStepsSayWhatIsWrongAndQueueNothing) {
  // Gamepad 0 must be connected first. Several cases need it to get past the "is not connected"
  // check to the mistake they are about, while gamepad 5 stays absent for the cases that test that
  // check.
  StepFrame(R"({"gamepad": {"id": 0, "connect": true}})");
  const std::pair<const char*, const char*> cases[] = {
      {R"({"keyboard": {"ww": true}})", R"(keyboard "ww": no such key)"},
      {R"({"keyboard": {"w": 1}})", R"(keyboard "w": expected true or false, got )"},
      {R"({"keyboard": ["w"]})", "keyboard: expected keys and true/false"},
      {R"({"mouse": {"position": [1]}})", "mouse position: expected a list of 2 numbers"},
      {R"({"mouse": {"wheel": 1}})", R"(mouse: unknown field "wheel")"},
      {R"({"gamepad": {"connect": true}})", R"(gamepad: needs a whole-number "id")"},
      {R"({"gamepad": {"id": 5, "leftStick": [0, 1]}})",
       R"(gamepad 5: is not connected; connect it first with {"gamepad": {"id": 5, "connect": true}})"},
      {R"({"gamepad": {"id": 5, "disconnect": true}})", "gamepad 5: is not connected"},
      {R"({"gamepad": {"id": 0, "connect": true}})", "gamepad 0: is already connected"},
      {R"({"gamepad": {"id": 0, "connect": false}})", R"(gamepad 0: "connect" takes true)"},
      {R"({"gamepad": {"id": 0, "disconnect": true, "leftStick": [0, 0]}})",
       R"(gamepad 0: "disconnect": true goes alone with the id)"},
      {R"({"gamepad": {"id": 0, "leftStick": [2, 0]}})",
       "gamepad 0 leftStick: each component goes from -1 to 1"},
      {R"({"gamepad": {"id": 0, "rightTrigger": 1.5}})",
       "gamepad 0 rightTrigger: expected a number from 0 to 1, got 1.5"},
      {R"({"gamepad": {"id": 0, "buttons": {"leftStick": true}}})",
       R"(gamepad 0 button "leftStick": no such button)"},
      {R"({"touch": {"id": 1, "phase": "began"}})", R"(touch 1: "began" needs a "position")"},
      {R"({"touch": {"id": 1, "phase": "lifted", "position": [0, 0]}})",
       R"(touch 1: unknown phase "lifted")"},
      {R"({"touches": [{"id": 1, "phase": "began", "position": [0, 0]}, {"phase": "moved"}]})",
       R"(touches 1: touch: needs a whole-number "id")"},
      {R"({"touches": {"id": 1}})", "touches: expected a list of touches"},
      {R"({"pen": {"press": "yes"}})", "pen press: expected true or false"},
      {R"({"keyboard": {"w": true}, "frames": 2})", "an input step holds one device"},
  };
  for (const auto& [step, message] : cases) {
    try {
      ApplyScriptInput(input, Json::parse(step));
      ADD_FAILURE() << "no error for " << step;
    } catch (const ValueError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message)) << step;
    }
  }
  // Runs a frame so that anything wrongly queued would show. The "touches" case starts with a
  // valid touch, which would have created a touchscreen, and the case with "disconnect" and
  // "leftStick" would have removed gamepad 0.
  Frame();
  EXPECT_EQ(input.touchscreen(), nullptr);
  EXPECT_EQ(input.gamepads().size(), 1u);
}

}  // namespace
}  // namespace gloam
