/*
 * Checks how a binding path becomes the text shown to the player, and which gamepad family that
 * text is chosen for. The first test is a plain table of path, family and expected name. The
 * second queues connection and button events and runs frames, since the current pad changes only
 * when a frame processes the queue.
 */
#include "game/input/ControlNames.h"

#include <gtest/gtest.h>

#include "engine/core.h"

namespace gloam::game {
namespace {

// The family matters only for gamepad paths: buttonSouth reads A, Cross or B, while a mouse button
// keeps its name under Xbox. An unknown family still gets a usable name, A for buttonSouth.
TEST(ControlNames, BindingsReadAsTheNamesOnTheKeysAndThePad) {
  using F = GamepadFamily;
  const struct {
    const char* path;
    F family;
    const char* name;
  } cases[] = {
      {"<Keyboard>/f", F::Unknown, "F"},
      {"<Keyboard>/tab", F::Unknown, "Tab"},
      {"<Keyboard>/leftShift", F::Unknown, "Left shift"},
      {"<Keyboard>/upArrow", F::Unknown, "Up arrow"},
      {"<Mouse>/rightButton", F::Unknown, "Right mouse"},
      {"<Mouse>/leftButton", F::Xbox, "Left mouse"},
      {"<Gamepad>/buttonSouth", F::Unknown, "A"},
      {"<Gamepad>/buttonSouth", F::PlayStation, "Cross"},
      {"<Gamepad>/buttonSouth", F::Nintendo, "B"},
      {"<Gamepad>/buttonWest", F::PlayStation, "Square"},
      {"<Gamepad>/rightTrigger", F::Xbox, "Right trigger"},
      {"<Gamepad>/rightTrigger", F::PlayStation, "R2"},
      {"<Gamepad>/select", F::Xbox, "View"},
      {"<Gamepad>/start", F::PlayStation, "Options"},
      {"<Gamepad>/dpad/up", F::Nintendo, "D-pad up"},
      {"<Gamepad>/leftStick", F::Unknown, "Left stick"},
      {"<gamepad>/BUTTONSOUTH", F::Unknown, "A"},  // paths compare without regard to case
      {"2DVector", F::Unknown, "2DVector"},        // not a control path: shown as it is
  };
  for (const auto& c : cases) EXPECT_EQ(ControlDisplayName(c.path, c.family), c.name) << c.path;
}

// With no pad the family is Unknown. Of two pads connected in one frame the later is current; a
// button on pad 1 then makes that one current again.
TEST(ControlNames, TheShownFamilyIsTheCurrentPads) {
  World world;
  InputSystem& input = world.Get<InputSystem>();
  EXPECT_EQ(ShownGamepadFamily(input), GamepadFamily::Unknown);
  input.Queue(GamepadConnectionEvent{1, true, GamepadFamily::Nintendo});
  input.Queue(GamepadConnectionEvent{2, true, GamepadFamily::PlayStation});
  world.Frame(1.0f / 60);
  EXPECT_EQ(ShownGamepadFamily(input), GamepadFamily::PlayStation);
  input.Queue(GamepadControlEvent{1, "buttonEast", {1, 0}});
  world.Frame(1.0f / 60);
  EXPECT_EQ(ShownGamepadFamily(input), GamepadFamily::Nintendo);
}

}  // namespace
}  // namespace gloam::game
