/*
 * Loads small action assets with a mistake planted in them and checks that the ActionAssetError
 * thrown says where the mistake is and what it is. WithBindings wraps the bindings under test in a
 * valid map, so a failure comes from the binding and not from its surroundings. A second test asks
 * the shipped asset for a map and an action it lacks, where an argument decides between an
 * exception and a null pointer.
 */
#include "input_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

using ::testing::HasSubstr;

class AssetErrors : public testing::InputTest {};

// One map "M" with the actions Move (Vector2) and Fire (Button), and the given bindings.
std::string WithBindings(const std::string& bindings) {
  // The text is pasted in unparsed between the brackets of the "bindings" array, so callers write
  // the commas between bindings themselves. The tail closes the array, the map, the list of maps
  // and the asset, in that order.
  return R"({"name": "A", "maps": [{"name": "M", "actions": [
      {"name": "Move", "type": "Value", "expectedControlType": "Vector2"},
      {"name": "Fire", "type": "Button"}], "bindings": [)" +
         bindings + "]}]}";
}

TEST_F(AssetErrors, NameTheActionAndTheBinding) {
  struct Case {
    std::string asset;
    std::string message;
  };
  // A valid binding with a trailing comma, to be put in front of a faulty one. The faulty binding
  // then has index 1, which shows that messages count from 0 and point past the bindings that
  // load.
  const std::string stick = R"({"path": "<Gamepad>/leftStick", "action": "Move"}, )";
  // The expected texts are fragments: some begin at "binding 0" and leave out the action or map
  // named before it. JSON with a processor call such as "Wobble(x=1)" needs the delimiter ~, since
  // its )" would end a plain raw string early.
  const Case cases[] = {
      {WithBindings(stick + R"({"path": "<Keyboard>/ww", "action": "Fire"})"),
       R"(action "Fire", binding 1 ("<Keyboard>/ww"): unknown control path "<Keyboard>/ww": <Keyboard> has no control "ww")"},
      {WithBindings(R"({"path": "<Joystick>/trigger", "action": "Fire"})"),
       R"(binding 0 ("<Joystick>/trigger"): unknown control path "<Joystick>/trigger": no device layout <Joystick>)"},
      {WithBindings(R"({"path": "leftStick", "action": "Move"})"),
       R"(binding 0 ("leftStick"): unknown control path "leftStick")"},
      {WithBindings(
           stick +
           R"~({"path": "<Gamepad>/rightStick", "action": "Move", "processors": "Wobble(x=1)"})~"),
       R"(action "Move", binding 1 ("<Gamepad>/rightStick"): unknown processor "Wobble")"},
      {WithBindings(
           R"~({"path": "<Gamepad>/leftStick", "action": "Move", "processors": "ScaleVector2(z=2)"})~"),
       R"(binding 0 ("<Gamepad>/leftStick"): ScaleVector2 has no parameter "z")"},
      {WithBindings(
           R"~({"path": "<Mouse>/leftButton", "action": "Fire", "processors": "ScaleVector2(x=2)"})~"),
       R"(action "Fire", binding 0 ("<Mouse>/leftButton"): the processor ScaleVector2 takes a 2-D value, but the value is one number)"},
      {WithBindings(
           stick +
           R"({"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true})"),
       R"(action "Move", binding 1 ("<Keyboard>/w"): a composite part without its composite before it)"},
      {WithBindings(R"({"path": "2DVector", "action": "Move", "isComposite": true},
                       {"name": "forward", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true})"),
       R"(binding 1 ("<Keyboard>/w"): a 2DVector has no part "forward")"},
      {WithBindings(R"({"path": "3DVector", "action": "Move", "isComposite": true})"),
       R"(action "Move", binding 0 ("3DVector"): unknown composite "3DVector")"},
      {WithBindings(R"({"path": "2DVector", "action": "Move", "isComposite": true},
                       {"name": "up", "path": "<Keyboard>/w", "action": "Fire", "isPartOfComposite": true})"),
       R"(action "Fire", binding 1 ("<Keyboard>/w"): a part of a composite of the action "Move")"},
      {WithBindings(stick + R"({"path": "<Keyboard>/w", "action": "Mvoe"})"),
       R"(map "M", binding 1 ("<Keyboard>/w"): bound to "Mvoe", which is no action of the map)"},
      {WithBindings(R"({"path": "<Mouse>/leftButton", "action": "Move"})"),
       R"(action "Move", binding 0 ("<Mouse>/leftButton"): gives one number, but the action "Move" takes a 2-D value)"},
      {WithBindings(R"({"path": "<Mouse>/leftButton", "action": "Fire", "interactions": "Hold"})"),
       R"(action "Fire", binding 0 ("<Mouse>/leftButton"): interactions are not supported ("Hold"))"},
      {WithBindings(R"({"path": "<Mouse>/leftButton", "action": "Fire", "colour": "red"})"),
       R"(map "M", binding 0: unknown field "colour")"},
      {WithBindings(R"({"action": "Fire"})"), R"(map "M", binding 0: needs "path")"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "Go", "type": "Toggle"}]}]})",
       R"(map "M", action "Go": unknown action type "Toggle")"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "Go", "expectedControlType": "Quaternion"}]}]})",
       R"(action "Go": unknown expectedControlType "Quaternion")"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "Go", "processors": "Invert"}],
            "bindings": [{"path": "<Gamepad>/leftStick", "action": "Go"}]}]})",
       R"(action "Go": the processor Invert takes one number, but the value is a 2-D value)"},
      {R"({"maps": [{"actions": []}]})", R"(map 0: needs "name")"},
      {R"({"controlSchemes": [{"name": "S", "devices": [{"devicePath": "<Wheel>"}]}]})",
       R"(control scheme "S", device 0: unknown device "<Wheel>")"},
      {R"({"name": "A", "maps": [], "version": 1})", R"(action asset: unknown field "version")"},
      {R"({"name": "A", "maps": [)", "the action asset is not valid JSON"},
  };
  for (const Case& c : cases) {
    // A load that succeeds records a failure and the loop goes on, so one run lists every asset
    // that was wrongly accepted. An exception of another type is not caught here and ends the test
    // at that case.
    try {
      Load(c.asset.c_str());
      ADD_FAILURE() << "no error for " << c.asset;
    } catch (const ActionAssetError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.asset;
    }
  }
}

TEST_F(AssetErrors, MissingMapsAndActionsFailWhenAsked) {
  auto asset = Load(testing::GameActionsText());
  EXPECT_THROW(asset->FindMap("Menu", true), ActionAssetError);
  // Without the second argument a missing map is an ordinary answer, null, which the caller has to
  // check before use.
  EXPECT_EQ(asset->FindMap("Menu"), nullptr);
  // The map lookup here is the kind that can give null, so the shipped asset has to keep a map
  // called "Game" for this line to reach the action lookup.
  EXPECT_THROW(asset->FindMap("Game")->FindAction("Jump", true), ActionAssetError);
}

}  // namespace
}  // namespace gloam
