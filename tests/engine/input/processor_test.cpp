/*
 * Two table-driven tests cover the text form of processor lists: the value a parsed list yields,
 * and the message a bad list raises. The Composites test goes the whole way from device to action.
 * Input steps set a key and a trigger, an asset built from JSON binds both to one action, and the
 * action's value shows how the composite's mode joined them.
 */
#include "input_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

TEST(Processors, ChangeValuesInListOrder) {
  struct Case {
    const char* processors;
    Vec2 in, out;
  };
  // Steps run left to right, and a parameter left out keeps its default. In the third row (1, 1)
  // becomes (2, 1), since y still scales by 1, and then only y is inverted, giving (2, -1). The
  // deadzone maps min..max onto 0..1: (0.4 - 0.2) / (0.6 - 0.2) = 0.5. The scalar processors work
  // on x here: 0.5 * 3 = 1.5, inverted to -1.5.
  const Case cases[] = {
      {"ScaleVector2(x=0.5,y=2)", {1, 1}, {0.5f, 2}},
      {"ScaleVector2()", {3, 4}, {3, 4}},
      {" ScaleVector2 ( x = 2 ) , InvertVector2(invertX=false)", {1, 1}, {2, -1}},
      {"InvertVector2", {1, -2}, {-1, 2}},
      {"NormalizeVector2", {3, 4}, {0.6f, 0.8f}},
      {"NormalizeVector2", {0, 0}, {0, 0}},
      {"StickDeadzone(min=0.2,max=0.6)", {0.4f, 0}, {0.5f, 0}},
      {"Scale(factor=3),Invert", {0.5f, 0}, {-1.5f, 0}},
      {"", {7, 8}, {7, 8}},
  };
  for (const Case& c : cases) {
    const Vec2 out = ApplyProcessors(InputProcessor::ParseList(c.processors), c.in);
    EXPECT_NEAR(out.x, c.out.x, 1e-6) << c.processors;
    EXPECT_NEAR(out.y, c.out.y, 1e-6) << c.processors;
  }
}

TEST(Processors, RefuseWhatTheyDoNotKnow) {
  // A missing value and a missing "=" are different errors. A gap between two commas is refused,
  // although a wholly empty text is a valid list that changes nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"Wobble", "unknown processor \"Wobble\""},
      {"Scale(gain=2)", "Scale has no parameter \"gain\""},
      {"Scale(factor=)", "the value \"\" is not a number or true/false"},
      {"Scale(factor=2", "lacks a \")\""},
      {"Scale(factor)", "the parameter \"factor\" needs name=value"},
      {"Invert,,Invert", "has no name"},
  };
  for (const auto& [text, message] : cases) {
    try {
      InputProcessor::ParseList(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const ValueError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(message)) << text;
    }
  }
}

class Composites : public testing::InputTest {};

TEST_F(Composites, ModesDecideHowPartsAddUp) {
  struct Case {
    const char* composite;
    float trigger;  // the right part; the up part is a held key
    Vec2 expected;
  };
  // The up part is always 1. Without a mode, (1, 1) is brought to length 1, so each component is 1
  // / sqrt(2). Mode 1 keeps (1, 1), and mode 2 passes the trigger's 0.4 through unrounded.
  const Case cases[] = {
      {"2DVector", 1, {0.70710678f, 0.70710678f}},
      {"2DVector", 0.4f, {0, 1}},  // below the press point the part is off
      {"2DVector(mode=1)", 1, {1, 1}},
      {"2DVector(mode=2)", 0.4f, {0.4f, 1}},
  };
  // The pad has to be connected before the loop can set its trigger. W stays held for all rows, so
  // only the trigger changes.
  StepFrame(R"({"gamepad": {"id": 0, "connect": true}})");
  StepFrame(R"({"keyboard": {"w": true}})");
  for (const Case& c : cases) {
    StepFrame(("{\"gamepad\": {\"id\": 0, \"rightTrigger\": " + std::to_string(c.trigger) + "}}")
                  .c_str());
    const std::string json = R"({"maps": [{"name": "M",
        "actions": [{"name": "Go", "expectedControlType": "Vector2", "initialStateCheck": true}],
        "bindings": [{"path": ")" +
                              std::string(c.composite) +
                              R"(", "action": "Go", "isComposite": true},
          {"name": "up", "path": "<Keyboard>/w", "action": "Go", "isPartOfComposite": true},
          {"name": "right", "path": "<Gamepad>/rightTrigger", "action": "Go",
           "isPartOfComposite": true}]}]})";
    auto asset = Load(json.c_str());
    // No frame runs between enabling and reading, so the action must pick up controls that were
    // already held.
    asset->Enable();
    const Vec2 go = asset->FindAction("Go")->ReadVec2();
    EXPECT_NEAR(go.x, c.expected.x, 1e-6) << c.composite << " " << c.trigger;
    EXPECT_NEAR(go.y, c.expected.y, 1e-6) << c.composite << " " << c.trigger;
  }
}

}  // namespace
}  // namespace gloam
