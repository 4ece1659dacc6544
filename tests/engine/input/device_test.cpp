/*
 * Feeds scripted steps and direct events to the input system and checks what keyboard, mouse,
 * touchscreen, pen and gamepads report after each frame. A step only queues its events;
 * world.Frame() applies them and moves the per-frame answers on, so pressed, released and delta
 * hold for one frame. The tests also pin down how a release too quick for a frame is held back,
 * and which device counts as the pointer or the current gamepad.
 */
#include "input_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace gloam {
namespace {

class Devices : public testing::InputTest {};

TEST(StickDeadZone, CutsBelowAndAboveAndStretchesBetween) {
  // The expected values fit a rescaling of the length, (length - 0.125) / 0.8, held between 0 and
  // 1. Length 0.5 gives 0.375 / 0.8 = 0.46875, 0.124 falls below the start and gives 0, and 0.95
  // lies past 0.925 and gives 1.
  const std::pair<Vec2, Vec2> cases[] = {
      {{0.1f, 0}, {0, 0}},
      {{0, 0.124f}, {0, 0}},
      {{0.5f, 0}, {0.46875f, 0}},
      {{0, -0.5f}, {0, -0.46875f}},
      {{0.3f, 0.4f}, {0.28125f, 0.375f}},  // length 0.5 becomes 0.46875, direction kept
      {{0.95f, 0}, {1, 0}},
      {{0.8f, 0.6f}, {0.8f, 0.6f}},
  };
  for (const auto& [raw, expected] : cases) {
    const Vec2 read = StickDeadZone(raw);
    EXPECT_NEAR(read.x, expected.x, 1e-5) << raw.x << "," << raw.y;
    EXPECT_NEAR(read.y, expected.y, 1e-5) << raw.x << "," << raw.y;
  }
}

TEST_F(Devices, KeysReportTheFrameInWhichTheyChange) {
  const InputControl& space = input.keyboard()->Control("space");
  StepFrame(R"({"keyboard": {"space": true}})");
  EXPECT_TRUE(space.IsPressed());
  EXPECT_TRUE(space.WasPressedThisFrame());
  // No event comes in this frame: the key stays held, but the press is no longer news.
  Frame();
  EXPECT_TRUE(space.IsPressed());
  EXPECT_FALSE(space.WasPressedThisFrame());
  StepFrame(R"({"keyboard": {"space": false}})");
  EXPECT_TRUE(space.WasReleasedThisFrame());
  Frame();
  EXPECT_FALSE(space.WasReleasedThisFrame());
}

// A press and its release that both come before one frame: pressed in that frame, released in
// the next, on every kind of device.
TEST_F(Devices, APressShorterThanAFrameIsSeenOnce) {
  // Needed for the ActiveTouches checks at the end of the test.
  input.EnableTouchTracking(true);
  struct Case {
    const char* press;
    const char* release;
    // A function and not a reference, because the touchscreen and gamepad 0 appear only once their
    // first events are applied. The lambdas spell out their reference return type; a deduced one
    // would return a copy, and the reference passed on would dangle.
    std::function<const InputControl&()> control;
  };
  // The cases share one input system and run in order: the trigger case relies on gamepad 0,
  // connected by the case before it. Its release value is 0.2 and not 0, so a trigger counts as
  // released before it is fully back.
  const Case cases[] = {
      {R"({"keyboard": {"escape": true}})", R"({"keyboard": {"escape": false}})",
       [&]() -> const InputControl& { return input.keyboard()->Control("escape"); }},
      {R"({"mouse": {"left": true}})", R"({"mouse": {"left": false}})",
       [&]() -> const InputControl& { return input.mouse()->leftButton(); }},
      {R"({"mouse": {"right": true}})", R"({"mouse": {"right": false}})",
       [&]() -> const InputControl& { return input.mouse()->rightButton(); }},
      {R"({"touch": {"id": 3, "phase": "began", "position": [40, 40]}})", R"({"touch": {"id": 3, "phase": "ended"}})",
       [&]() -> const InputControl& { return input.touchscreen()->press(); }},
      {R"({"gamepad": {"id": 0, "connect": true, "buttons": {"buttonSouth": true}}})",
       R"({"gamepad": {"id": 0, "buttons": {"buttonSouth": false}}})",
       [&]() -> const InputControl& { return input.FindGamepad(0)->Control("buttonSouth"); }},
      {R"({"gamepad": {"id": 0, "rightTrigger": 1}})", R"({"gamepad": {"id": 0, "rightTrigger": 0.2}})",
       [&]() -> const InputControl& { return input.FindGamepad(0)->rightTrigger(); }},
      {R"({"pen": {"position": [5, 5], "press": true}})", R"({"pen": {"press": false}})",
       [&]() -> const InputControl& { return input.pen()->press(); }},
  };
  for (const Case& c : cases) {
    // Both events are queued before any frame runs. The first frame applies the press, the second
    // the release held back from it, and the third shows that nothing is left over.
    Step(c.press);
    Step(c.release);
    Frame();
    EXPECT_TRUE(c.control().WasPressedThisFrame()) << c.press;
    Frame();
    EXPECT_TRUE(c.control().WasReleasedThisFrame()) << c.release;
    Frame();
    EXPECT_FALSE(c.control().WasReleasedThisFrame() || c.control().IsPressed()) << c.release;
  }
  // The touch lists itself as begun, then as ended.
  Step(R"({"touch": {"id": 4, "phase": "began", "position": [60, 60]}})");
  Step(R"({"touch": {"id": 4, "phase": "ended"}})");
  Frame();
  // An assertion that stops the test, as the next line reads element 0. The size of 1 also shows
  // that touch 3 from the table is gone.
  ASSERT_EQ(input.ActiveTouches().size(), 1u);
  EXPECT_EQ(input.ActiveTouches()[0].phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(input.ActiveTouches().size(), 1u);
  EXPECT_EQ(input.ActiveTouches()[0].phase, TouchPhase::Ended);
}

// What comes after such a release waits with it, so the order of events holds; a double click
// within one frame is two clicks, over four frames.
TEST_F(Devices, EventsAfterAWaitingReleaseKeepTheirOrder) {
  const InputControl& left = input.mouse()->leftButton();
  const InputControl& w = input.keyboard()->Control("w");
  Step(R"({"mouse": {"left": true}})");
  Step(R"({"mouse": {"left": false}})");
  Step(R"({"keyboard": {"w": true}})");
  Step(R"({"mouse": {"left": true}})");
  Step(R"({"mouse": {"left": false}})");
  // Frame 1 takes the first press and stops at its release, so w waits too although it is another
  // device. Frame 2 takes the release and w, but not the second press, as left has already changed
  // in that frame. Frame 3 takes that press, and its release is left for frame 4.
  const std::pair<bool, bool> expected[] = {{true, false}, {false, true}, {true, true}};  // left, w
  for (const auto& [leftPressed, wHeld] : expected) {
    Frame();
    EXPECT_EQ(left.WasPressedThisFrame(), leftPressed);
    EXPECT_EQ(w.IsPressed(), wHeld);
  }
  Frame();
  EXPECT_FALSE(left.IsPressed());
}

TEST_F(Devices, TheMouseMovesByPositionsAndByMovements) {
  const Mouse& mouse = *input.mouse();
  StepFrame(R"({"mouse": {"position": [100, 50]}})");
  StepFrame(R"({"mouse": {"position": [110, 40]}})");
  EXPECT_EQ(mouse.position(), Vec2(110, 40));
  // The delta is the step between the two positions: 110 - 100 = 10 and 40 - 50 = -10.
  EXPECT_EQ(mouse.delta(), Vec2(10, -10));
  // A movement is added to the last position: 110 - 4 = 106 and 40 + 2 = 42.
  StepFrame(R"({"mouse": {"move": [-4, 2]}})");
  EXPECT_EQ(mouse.position(), Vec2(106, 42));
  EXPECT_EQ(mouse.delta(), Vec2(-4, 2));
  // Without a mouse event the delta falls back to zero instead of repeating the last movement.
  Frame();
  EXPECT_EQ(mouse.delta(), Vec2(0));
  StepFrame(R"({"mouse": {"right": true, "middle": true}})");
  EXPECT_TRUE(mouse.rightButton().IsPressed());
  EXPECT_TRUE(mouse.middleButton().IsPressed());
  EXPECT_FALSE(mouse.leftButton().IsPressed());
}

// What a touch reports in a frame: id, phase and movement.
struct Seen {
  std::int64_t id;
  TouchPhase phase;
  Vec2 delta;
  // Lets EXPECT_EQ compare whole lists of touches, order included. The deltas are compared
  // exactly, which suits the whole-number positions used here.
  friend bool operator==(const Seen&, const Seen&) = default;
  // GoogleTest prints the elements with this when lists differ; the phase shows as its number.
  friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.id << ":" << int(s.phase) << "(" << s.delta.x << "," << s.delta.y << ")";
  }
};

TEST_F(Devices, TouchPhasesAndDeltas) {
  input.EnableTouchTracking(true);
  auto touches = [&] {
    std::vector<Seen> out;
    for (const Touch& t : input.ActiveTouches()) out.push_back({t.id, t.phase, t.delta});
    return out;
  };
  using P = TouchPhase;
  // The touchscreen does not exist until the first touch event has been applied.
  EXPECT_EQ(input.touchscreen(), nullptr);
  StepFrame(R"({"touch": {"id": 1, "phase": "began", "position": [100, 100]}})");
  ASSERT_NE(input.touchscreen(), nullptr);
  EXPECT_EQ(touches(), (std::vector<Seen>{{1, P::Began, {0, 0}}}));
  StepFrame(R"({"touches": [{"id": 1, "phase": "moved", "position": [110, 95]},
                            {"id": 2, "phase": "began", "position": [500, 300]}]})");
  EXPECT_EQ(touches(), (std::vector<Seen>{{1, P::Moved, {10, -5}}, {2, P::Began, {0, 0}}}));
  // Touches without an event in a frame stay listed, as Stationary and with no movement.
  Frame();
  EXPECT_EQ(touches(), (std::vector<Seen>{{1, P::Stationary, {0, 0}}, {2, P::Stationary, {0, 0}}}));
  // An end without a position adds no movement, while a cancel that brings one still counts it:
  // 520 - 500 = 20.
  StepFrame(R"({"touches": [{"id": 1, "phase": "ended"},
                            {"id": 2, "phase": "canceled", "position": [520, 300]}]})");
  EXPECT_EQ(touches(), (std::vector<Seen>{{1, P::Ended, {0, 0}}, {2, P::Canceled, {20, 0}}}));
  // Ended and canceled touches are listed for one frame and then dropped.
  Frame();
  EXPECT_TRUE(touches().empty());

  // Switching tracking off empties ActiveTouches, but the touchscreen device goes on recording its
  // own touches.
  input.EnableTouchTracking(false);
  StepFrame(R"({"touch": {"id": 3, "phase": "began", "position": [5, 5]}})");
  EXPECT_TRUE(input.ActiveTouches().empty());
  EXPECT_EQ(input.touchscreen()->touches().size(), 1u);
}

TEST_F(Devices, ThePrimaryTouchIsTheFirstOnAClearScreen) {
  StepFrame(R"({"touch": {"id": 7, "phase": "began", "position": [10, 20]}})");
  // Fetched after the first touch step, since the pointer would be null before it.
  const Touchscreen* screen = input.touchscreen();
  StepFrame(R"({"touch": {"id": 8, "phase": "began", "position": [300, 300]}})");
  EXPECT_EQ(screen->primaryTouch()->id, 7);
  EXPECT_TRUE(screen->press().IsPressed());
  // The press follows the primary touch alone, so a second finger does not count as a new press.
  EXPECT_FALSE(screen->press().WasPressedThisFrame());
  StepFrame(R"({"touch": {"id": 7, "phase": "moved", "position": [15, 20]}})");
  EXPECT_EQ(screen->position(), Vec2(15, 20));
  EXPECT_EQ(screen->delta(), Vec2(5, 0));
  StepFrame(R"({"touch": {"id": 7, "phase": "ended"}})");
  EXPECT_TRUE(screen->press().WasReleasedThisFrame());
  StepFrame(R"({"touch": {"id": 8, "phase": "moved", "position": [310, 300]}})");
  EXPECT_EQ(screen->primaryTouch(), nullptr);  // the other finger does not take over
  // The position stays where touch 7 last was, even while touch 8 moves.
  EXPECT_EQ(screen->position(), Vec2(15, 20));
  EXPECT_FALSE(screen->press().IsPressed());
  // Touch 8 has to lift first: touch 9 becomes primary only because it lands on an empty screen.
  StepFrame(R"({"touch": {"id": 8, "phase": "ended"}})");
  StepFrame(R"({"touch": {"id": 9, "phase": "began", "position": [40, 40]}})");
  EXPECT_EQ(screen->primaryTouch()->id, 9);
  EXPECT_TRUE(screen->press().WasPressedThisFrame());
  // The jump from (15, 20), where the former primary touch ended, to (40, 40) is not reported as
  // movement.
  EXPECT_EQ(screen->delta(), Vec2(0));
}

TEST_F(Devices, ThePointerFollowsWhatMovedLast) {
  StepFrame(R"({"mouse": {"position": [100, 100]}})");
  EXPECT_EQ(input.pointer()->position(), Vec2(100, 100));
  StepFrame(R"({"touch": {"id": 1, "phase": "began", "position": [300, 200]}})");
  EXPECT_EQ(input.pointer()->position(), Vec2(300, 200));
  // The press is read through the same pointer, so it too comes from the touchscreen now and not
  // from the mouse.
  EXPECT_TRUE(input.pointer()->press().IsPressed());
  StepFrame(R"({"pen": {"position": [50, 60], "press": true}})");
  EXPECT_EQ(input.pointer()->position(), Vec2(50, 60));
  EXPECT_EQ(input.pen()->position(), Vec2(50, 60));
  EXPECT_TRUE(input.pen()->press().WasPressedThisFrame());
}

TEST_F(Devices, TheCurrentGamepadIsTheLastUsedWhilePhysicalOnesRemain) {
  // Turns the current gamepad into a word for comparison: its number if physical, "virtual" for
  // the on-screen one, "none" for null.
  auto current = [&]() -> std::string {
    const Gamepad* pad = input.currentGamepad();
    if (!pad) return "none";
    return pad->physical() ? std::to_string(pad->pad()) : "virtual";
  };
  // The on-screen stick alone never makes a current gamepad.
  input.WriteOnScreenControl("<Gamepad>/leftStick", {1, 0});
  Frame();
  // The write did create a gamepad, so "none" below means it was passed over, not that it is
  // absent.
  EXPECT_EQ(input.gamepads().size(), 1u);
  EXPECT_EQ(current(), "none");

  // Each step builds on the ones before. Connecting counts as use, a stick at 0.1 does not, and
  // when gamepad 1 goes, gamepad 0 takes its place again.
  const std::pair<const char*, const char*> steps[] = {
      {R"({"gamepad": {"id": 0, "connect": true}})", "0"},
      {R"({"gamepad": {"id": 1, "connect": true}})", "1"},
      {R"({"gamepad": {"id": 0, "buttons": {"buttonEast": true}}})", "0"},
      {R"({"gamepad": {"id": 1, "leftStick": [0.1, 0]}})", "0"},  // inside the dead zone
      {R"({"gamepad": {"id": 1, "leftStick": [0.9, 0]}})", "1"},
      {R"({"gamepad": {"id": 1, "disconnect": true}})", "0"},
      {R"({"gamepad": {"id": 0, "disconnect": true}})", "none"},
  };
  for (const auto& [step, expected] : steps) {
    StepFrame(step);
    EXPECT_EQ(current(), expected) << step;
  }

  StepFrame(R"({"gamepad": {"id": 2, "connect": true}})");
  input.WriteOnScreenControl("<Gamepad>/leftStick", {0, 1});
  Frame();
  EXPECT_EQ(current(), "virtual");  // in use while a physical gamepad is there
  // With the last physical gamepad gone, the virtual one stops being current although it was the
  // last used.
  StepFrame(R"({"gamepad": {"id": 2, "disconnect": true}})");
  EXPECT_EQ(current(), "none");
}

TEST_F(Devices, GamepadButtonsAndTheDpad) {
  StepFrame(R"({"gamepad": {"id": 4, "connect": true,
                "buttons": {"dpad/up": true, "dpad/left": true, "start": true}}})");
  const Gamepad& pad = *input.FindGamepad(4);
  // Left gives x = -1 and up gives y = 1; the two are combined without scaling to length 1.
  EXPECT_EQ(pad.Control("dpad").ReadVec2(), Vec2(-1, 1));
  std::vector<std::string> pressed;
  for (const InputControl& control : pad.controls())
    if (control.IsButton() && control.WasPressedThisFrame()) pressed.emplace_back(control.name());
  // The order is that of the gamepad's control list, not of the step, which names "start" last.
  EXPECT_EQ(pressed, (std::vector<std::string>{"start", "dpad/up", "dpad/left"}));
}

TEST_F(Devices, OnScreenControlsTakeGamepadPathsOnly) {
  EXPECT_THROW(input.WriteOnScreenControl("<Keyboard>/w", {1, 0}), ValueError);
  EXPECT_THROW(input.WriteOnScreenControl("<Gamepad>/wheel", {1, 0}), ValueError);
  // Queue checks the name at once, so the error reaches the caller and not a later frame.
  // "position" belongs to the mouse but is no button.
  EXPECT_THROW(input.Queue(KeyEvent{"hyper", true}), ValueError);
  EXPECT_THROW(input.Queue(MouseButtonEvent{"position", true}), ValueError);
}

TEST_F(Devices, DevicesComeAndGoByEvents) {
  input.Queue(DeviceConnectionEvent{DeviceKind::Mouse, false});
  input.Queue(DeviceConnectionEvent{DeviceKind::Touchscreen, true});
  Frame();
  EXPECT_EQ(input.mouse(), nullptr);
  EXPECT_NE(input.touchscreen(), nullptr);
  // The touchscreen serves as the pointer once the mouse is gone.
  EXPECT_NE(input.pointer(), nullptr);
  input.Queue(DeviceConnectionEvent{DeviceKind::Touchscreen, false});
  Frame();
  // With both removed nothing can act as the pointer, so callers must expect null here.
  EXPECT_EQ(input.pointer(), nullptr);
  EXPECT_TRUE(input.Devices(DeviceKind::Pointer).empty());
}

}  // namespace
}  // namespace gloam
