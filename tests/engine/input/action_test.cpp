/*
 * Checks how input actions turn device state into values, presses and phase callbacks. A test
 * feeds device changes as JSON through StepFrame, or moves on with Frame, and then reads the
 * actions. Device state lasts from one step to the next, so a key or stick stays where it was put
 * until a later step changes it. Game gives an action of the game's own asset, while Load builds a
 * small asset for a single case.
 */
#include "input_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloam {
namespace {

using testing::InputTest;

// One over the square root of two: two keys at right angles give (1, 1), which is cut to length 1.
constexpr float kDiagonal = 0.70710678f;

class Actions : public InputTest {};

TEST_F(Actions, TheKeyboardCompositeNormalisesAndOppositeKeysCancel) {
  struct Case {
    const char* keys;
    Vec2 move;
  };
  // In the third case W and S cancel before the length is cut, so A alone gives a full -1 and not
  // a diagonal.
  const Case cases[] = {
      {R"({"keyboard": {"w": true, "d": true}})", {kDiagonal, kDiagonal}},
      {R"({"keyboard": {"w": true, "s": true}})", {0, 0}},
      {R"({"keyboard": {"w": true, "s": true, "a": true}})", {-1, 0}},
      {R"({"keyboard": {"s": true}})", {0, -1}},
      {R"({"keyboard": {}})", {0, 0}},
  };
  InputAction& move = Game("Move");
  for (const Case& c : cases) {
    // Keys stay down between steps, so those of the previous case have to be let go first.
    StepFrame(R"({"keyboard": {"w": false, "a": false, "s": false, "d": false}})");
    StepFrame(c.keys);
    EXPECT_NEAR(move.ReadVec2().x, c.move.x, 1e-5) << c.keys;
    EXPECT_NEAR(move.ReadVec2().y, c.move.y, 1e-5) << c.keys;
  }
}

TEST_F(Actions, StickDeadZoneThenTheBindingScaleOnPhysicalAndVirtualSticks) {
  // Stick length before the dead zone, and the length "Move" gives after it and the 0.5 scale.
  const std::pair<float, float> cases[] = {{0.1f, 0}, {0.5f, 0.46875f * 0.5f}, {0.95f, 0.5f}};
  InputAction& move = Game("Move");
  StepFrame(R"({"gamepad": {"id": 0, "connect": true}})");
  // A length of 0.1 falls inside the dead zone, and 0.95 already counts as full and gives 0.5
  // after the scale. In between, 0.5 becomes 0.46875 and then 0.234375.
  for (const auto& [stick, expected] : cases) {
    const std::string step =
        R"({"gamepad": {"id": 0, "leftStick": [0, )" + std::to_string(stick) + "]}}";
    StepFrame(step.c_str());
    EXPECT_NEAR(move.ReadVec2().y, expected, 1e-5) << "physical " << stick;
    EXPECT_EQ(move.ReadVec2().x, 0);
  }
  // The physical stick was left at 0.95. It goes back to the centre so that it cannot drive the
  // action in place of the virtual one.
  StepFrame(R"({"gamepad": {"id": 0, "leftStick": [0, 0]}})");
  for (const auto& [stick, expected] : cases) {
    // The virtual stick is pushed along x, where the physical one used y, and its value is read
    // after the next frame.
    input.WriteOnScreenControl("<Gamepad>/leftStick", {stick, 0});
    Frame();
    EXPECT_NEAR(move.ReadVec2().x, expected, 1e-5) << "virtual " << stick;
  }
}

TEST_F(Actions, ScaleVector2OnTheActionAppliesToWhatTheBindingGives) {
  // LookTouch: the primary touch's movement × 0.05 by the action's processor.
  InputAction& lookTouch = Game("LookTouch");
  StepFrame(R"({"touch": {"id": 1, "phase": "began", "position": [100, 100]}})");
  StepFrame(R"({"touch": {"id": 1, "phase": "moved", "position": [110, 96]}})");
  // From (100, 100) to (110, 96) the finger moves by (10, -4), and times 0.05 that is (0.5, -0.2).
  EXPECT_NEAR(lookTouch.ReadVec2().x, 0.5f, 1e-6);
  EXPECT_NEAR(lookTouch.ReadVec2().y, -0.2f, 1e-6);
  Frame();  // the finger stays still
  // The value is the movement within one frame, so it falls to zero although the finger is still
  // down.
  EXPECT_EQ(lookTouch.ReadVec2(), Vec2(0));
}

TEST_F(Actions, TheLargestBindingDrivesTheAction) {
  InputAction& move = Game("Move");
  StepFrame(R"({"gamepad": {"id": 0, "connect": true, "leftStick": [1, 0]}})");
  EXPECT_NEAR(move.ReadVec2().x, 0.5f, 1e-6);  // the stick after its 0.5 scale
  StepFrame(R"({"keyboard": {"a": true}})");
  // The bindings are not added up: the stick's 0.5 and the key's -1 would make -0.5.
  EXPECT_EQ(move.ReadVec2(), Vec2(-1, 0));  // the key gives more
  StepFrame(R"({"keyboard": {"a": false}})");
  // The stick has sent nothing new, but it is still held and takes over again once the key is up.
  EXPECT_NEAR(move.ReadVec2().x, 0.5f, 1e-6);
}

TEST_F(Actions, ATriggerPressesAtThePressPointAndReportsTheFrameOfChange) {
  InputAction& tap = Game("Tap");
  StepFrame(R"({"gamepad": {"id": 0, "connect": true}})");
  struct Case {
    float trigger;
    bool pressed, pressedThisFrame, releasedThisFrame;
  };
  // The order matters, since a press or release is judged against the frame before. The press
  // point itself, 0.5, counts as pressed, and repeating 0.3 shows that a release is reported for
  // one frame.
  const Case cases[] = {
      {0.49f, false, false, false}, {0.5f, true, true, false},   {1.0f, true, false, false},
      {0.3f, false, false, true},   {0.3f, false, false, false},
  };
  for (const Case& c : cases) {
    const std::string step =
        R"({"gamepad": {"id": 0, "rightTrigger": )" + std::to_string(c.trigger) + "}}";
    StepFrame(step.c_str());
    EXPECT_EQ(tap.IsPressed(), c.pressed) << c.trigger;
    EXPECT_EQ(tap.WasPressedThisFrame(), c.pressedThisFrame) << c.trigger;
    EXPECT_EQ(tap.WasReleasedThisFrame(), c.releasedThisFrame) << c.trigger;
    // The value follows the trigger on both sides of the press point, so an action that is not
    // pressed can still read 0.49.
    EXPECT_FLOAT_EQ(tap.ReadFloat(), c.trigger);
  }
}

TEST_F(Actions, AButtonHeldWhenTheMapIsEnabledCountsOnlyOnceRepressed) {
  // Both controls go down before the game's actions are first asked for, so they are already held
  // when the map is enabled.
  StepFrame(R"({"gamepad": {"id": 0, "connect": true, "buttons": {"buttonSouth": true}}})");
  StepFrame(R"({"keyboard": {"w": true}})");
  InputAction& flashlight = Game("Flashlight");
  InputAction& move = Game("Move");
  EXPECT_EQ(move.ReadVec2(), Vec2(0, 1));  // the Value action takes the held key at once
  Frame();
  EXPECT_FALSE(flashlight.IsPressed());
  EXPECT_FALSE(flashlight.WasPressedThisFrame());
  StepFrame(R"({"gamepad": {"id": 0, "buttons": {"buttonSouth": false}}})");
  // The press never counted, so letting go is no release either.
  EXPECT_FALSE(flashlight.WasReleasedThisFrame());
  StepFrame(R"({"gamepad": {"id": 0, "buttons": {"buttonSouth": true}}})");
  EXPECT_TRUE(flashlight.WasPressedThisFrame());
}

TEST_F(Actions, WithoutTheInitialStateCheckAValueActionWaitsForAChange) {
  auto asset = Load(R"({"maps": [{"name": "M",
      "actions": [{"name": "Walk", "expectedControlType": "Vector2"}],
      "bindings": [{"path": "<Gamepad>/leftStick", "action": "Walk"}]}]})");
  // The stick is pushed before the asset is enabled, and nothing in the asset asks for an initial
  // state check.
  StepFrame(R"({"gamepad": {"id": 0, "connect": true, "leftStick": [1, 0]}})");
  asset->Enable();
  InputAction& walk = *asset->FindAction("M/Walk");
  Frame();
  // Even a further frame does not bring in the held stick: it has to move first.
  EXPECT_EQ(walk.ReadVec2(), Vec2(0));
  StepFrame(R"({"gamepad": {"id": 0, "leftStick": [0, 1]}})");
  EXPECT_EQ(walk.ReadVec2(), Vec2(0, 1));
}

TEST_F(Actions, TheGamePadsOwnActionsReadTheirControls) {
  StepFrame(R"({"gamepad": {"id": 0, "connect": true, "rightStick": [1, 0]}})");
  StepFrame(R"({"mouse": {"position": [640, 360]}})");
  // A full push to the right comes out as 0.05, so the look value is scaled down on its way.
  EXPECT_NEAR(Game("Look").ReadVec2().x, 0.05f, 1e-6);
  EXPECT_EQ(Game("RaycastPosition").ReadVec2(), Vec2(640, 360));
  StepFrame(R"({"mouse": {"left": true}})");
  // The left mouse button works the same action as the right trigger, and a plain button reads as
  // 1 when down.
  EXPECT_TRUE(Game("Tap").WasPressedThisFrame());
  EXPECT_FLOAT_EQ(Game("Tap").ReadFloat(), 1.0f);
}

TEST_F(Actions, DisabledActionsReadZeroAndCancel) {
  InputAction& move = Game("Move");
  std::vector<std::string> seen;
  // Keeps the phase as a number in text form, so that the whole sequence can be compared at once.
  auto note = [&](const ActionCallback& c) { seen.push_back(std::to_string(int(c.phase))); };
  move.started.Add(this, note);
  move.performed.Add(this, note);
  move.canceled.Add(this, note);
  StepFrame(R"({"keyboard": {"d": true}})");
  // The D key is still down, so the cancel and the zero value come from disabling and not from a
  // release.
  game->FindMap("Game")->Disable();
  EXPECT_FALSE(move.enabled());
  EXPECT_EQ(move.ReadVec2(), Vec2(0));
  const auto P = [](ActionPhase p) { return std::to_string(int(p)); };
  EXPECT_EQ(seen, (std::vector<std::string>{P(ActionPhase::Started), P(ActionPhase::Performed),
                                            P(ActionPhase::Canceled)}));
}

TEST_F(Actions, PhasesFollowTheControls) {
  auto asset = Load(R"({"maps": [{"name": "M",
      "actions": [{"name": "Fire", "type": "Button"}, {"name": "Aim", "type": "Value",
                   "expectedControlType": "Vector2"},
                  {"name": "Raw", "type": "PassThrough", "expectedControlType": "Button"}],
      "bindings": [{"path": "<Gamepad>/rightTrigger", "action": "Fire"},
                   {"path": "<Gamepad>/leftStick", "action": "Aim"},
                   {"path": "<Gamepad>/leftTrigger", "action": "Raw"}]}]})");
  std::string log;
  for (InputAction* action : asset->actions()) {
    action->started.Add(this, [&](const ActionCallback& c) { log += c.action.name() + ":s "; });
    action->performed.Add(this, [&](const ActionCallback& c) { log += c.action.name() + ":p "; });
    action->canceled.Add(this, [&](const ActionCallback& c) { log += c.action.name() + ":c "; });
  }
  asset->Enable();
  // Fire starts as soon as the trigger leaves zero, performs at the press point and cancels at
  // zero. Aim performs on each change away from zero and cancels on its return. Raw performs on
  // both changes, the one to zero included, and has no start or cancel.
  const std::pair<const char*, const char*> steps[] = {
      {R"({"gamepad": {"id": 0, "connect": true, "rightTrigger": 0.2}})", "Fire:s "},
      {R"({"gamepad": {"id": 0, "rightTrigger": 0.8}})", "Fire:p "},
      {R"({"gamepad": {"id": 0, "rightTrigger": 1}})", ""},
      {R"({"gamepad": {"id": 0, "rightTrigger": 0}})", "Fire:c "},
      {R"({"gamepad": {"id": 0, "leftStick": [0, 1]}})", "Aim:s Aim:p "},
      {R"({"gamepad": {"id": 0, "leftStick": [1, 0]}})", "Aim:p "},
      {R"({"gamepad": {"id": 0, "leftStick": [0, 0]}})", "Aim:c "},
      {R"({"gamepad": {"id": 0, "leftTrigger": 0.3}})", "Raw:p "},
      {R"({"gamepad": {"id": 0, "leftTrigger": 0}})", "Raw:p "},
  };
  for (const auto& [step, expected] : steps) {
    // Emptied before each step, so that the text compared holds the callbacks of that step alone.
    log.clear();
    StepFrame(step);
    EXPECT_EQ(log, expected) << step;
  }
  // Callbacks are removed by the owner they were added with, here the test itself.
  asset->FindAction("Fire")->started.Remove(this);
  EXPECT_EQ(asset->FindAction("Fire")->started.size(), 0u);
}

TEST_F(Actions, MasksAndDeviceListsLimitWhatIsRead) {
  auto asset = Load(R"({"maps": [{"name": "M",
      "actions": [{"name": "Jump", "type": "Button"}],
      "bindings": [{"path": "<Keyboard>/space", "action": "Jump", "groups": "Keys"},
                   {"path": "<Gamepad>/buttonSouth", "action": "Jump", "groups": "Pad"}]}],
      "controlSchemes": [{"name": "Pad", "bindingGroup": "Pad",
                          "devices": [{"devicePath": "<Gamepad>"}]}]})");
  asset->Enable();
  InputAction& jump = *asset->FindAction("Jump");
  InputAction* bound = nullptr;
  // The result is the binding's index, 1 for the gamepad one, and the action it belongs to comes
  // back through the pointer. No match gives -1.
  EXPECT_EQ(asset->FindBinding(BindingMask{.groups = "Pad"}, &bound), 1);
  EXPECT_EQ(bound, &jump);
  EXPECT_EQ(asset->FindBinding(BindingMask{.path = "<mouse>/leftButton"}, &bound), -1);

  asset->SetBindingMask(BindingMask{.groups = "Pad"});
  // Space stays down for the rest of the test, so the later results depend on the limits alone.
  StepFrame(R"({"keyboard": {"space": true}})");
  EXPECT_FALSE(jump.IsPressed());
  asset->SetBindingMask(std::nullopt);
  // With the mask lifted, the key is now shut out by the device list, which names just the mouse.
  asset->SetDevices(std::vector<int>{input.mouse()->id()});
  Frame();
  EXPECT_FALSE(jump.IsPressed());
  // No value means no limit, in contrast to an empty list. With both limits gone the held key
  // counts.
  asset->SetDevices(std::nullopt);
  Frame();
  EXPECT_TRUE(jump.IsPressed());
  EXPECT_EQ(asset->controlSchemes().at(0).devices.at(0).devicePath, "<Gamepad>");
}

TEST_F(Actions, FindingActionsByNameMapAndId) {
  // Called for its effect, as the lines below use the asset directly.
  Game("Move");
  // An action is found by map and name, by its id with or without braces, or by its bare name.
  EXPECT_EQ(game->FindAction("Game/Tap"), game->FindAction("a1b2c3d4-0004-4f00-8000-00000000a004"));
  EXPECT_EQ(game->FindAction("{a1b2c3d4-0004-4f00-8000-00000000a004}"), game->FindAction("Tap"));
  EXPECT_EQ(game->FindAction("Jump"), nullptr);
  // An unknown name gives null by default, and the second argument turns that into an exception.
  EXPECT_THROW(game->FindAction("Jump", true), ActionAssetError);
  EXPECT_EQ(game->actions().size(), 6u);
  EXPECT_EQ(game->bindings().size(), 16u);
  EXPECT_TRUE(game->Contains(Game("Look")));
  EXPECT_TRUE(game->enabled());
}

TEST_F(Actions, AnAssetOutlivingItsSystemStopsQuietly) {
  std::unique_ptr<ActionAsset> asset;
  {
    // The World and its input system end with this scope, while the asset made from them lives on.
    World other;
    asset = ActionAsset::FromText(other.Get<InputSystem>(), testing::GameActionsText());
    asset->Enable();
  }
  EXPECT_EQ(asset->system(), nullptr);
  EXPECT_EQ(asset->FindAction("Move")->ReadVec2(), Vec2(0));
  // Disabling without a system has to do nothing, but enabling could never take effect and throws.
  asset->Disable();
  EXPECT_THROW(asset->Enable(), std::logic_error);
}

}  // namespace
}  // namespace gloam
