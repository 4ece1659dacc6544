/*
 * Real SDL events are sent through SdlInputTranslator and checked at the far end, in devices and
 * in the game's actions. Events come from a virtual joystick or are pushed by hand, wait in SDL's
 * queue until Pump hands them to the translator, and count once Pump has run a frame. SDL's y
 * grows downward and the engine's upward, so most expected positions and deltas are flipped.
 */
#include "input_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace gloam {
namespace {

class SdlPath : public testing::InputTest {
 protected:
  // Empties the queue before the single frame, so everything since the last Pump lands in the same
  // frame. Polling also makes SDL update its joysticks, which turns the virtual axis and button
  // settings into events.
  void Pump(SdlInputTranslator& sdl) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) sdl.Translate(event);
    Frame();
  }
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // The relative motion is fixed at (3, 4) whatever x and y are, so a test can tell whether a
  // delta came from SDL or from two positions.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
      event.motion.xrel = 3;
      event.motion.yrel = 4;
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }
};

TEST_F(SdlPath, AVirtualControllerKeysAndFingersReachTheActions) {
  SdlInputTranslator sdl(world);
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  Pump(sdl);
  ASSERT_EQ(input.gamepads().size(), 1u);
  ASSERT_NE(input.currentGamepad(), nullptr);
  EXPECT_TRUE(input.currentGamepad()->physical());

  InputAction& move = Game("Move");
  // SDL's stick axes are negative upward, so the lowest value means fully up.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Pump(sdl);
  EXPECT_NEAR(move.ReadVec2().y, 0.5f, 1e-5);
  EXPECT_TRUE(Game("Flashlight").WasPressedThisFrame());
  EXPECT_TRUE(Game("Tap").WasPressedThisFrame());
  // SDL reads the trigger's full range as 0..1, so its rest is the lowest value.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  Pump(sdl);
  EXPECT_TRUE(Game("Tap").WasReleasedThisFrame());

  // The stick goes back to rest so that the value of Move below can only come from the W key.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  Push(key);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 5;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  Pump(sdl);
  EXPECT_EQ(move.ReadVec2(), Vec2(0, 1));
  ASSERT_NE(input.touchscreen(), nullptr);
  EXPECT_EQ(input.touchscreen()->primaryTouch()->id, 5);
  // Finger positions are fractions of the window with y down. On 1280 by 720 that gives 0.25 *
  // 1280 = 320 and (1 - 0.25) * 720 = 540.
  EXPECT_EQ(Game("RaycastPosition").ReadVec2(), Vec2(320, 540));  // y up from the bottom

  SDL_JoystickClose(joystick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  // The removal is an event too, so the pad disappears only with this frame.
  Pump(sdl);
  EXPECT_TRUE(input.gamepads().empty());
  EXPECT_EQ(input.currentGamepad(), nullptr);
}

TEST_F(SdlPath, TheMouseTurnsYUpOrPlaysATouchscreen) {
  {
    // The inner scope ends this translator before the second one starts with other options.
    SdlInputTranslator sdl(world);
    Push(Mouse(SDL_MOUSEMOTION, 100, 700));
    Pump(sdl);
    // 720 - 700 = 20, and the downward 4 becomes -4.
    EXPECT_EQ(input.mouse()->position(), Vec2(100, 20));
    EXPECT_EQ(input.mouse()->delta(), Vec2(3, -4));
  }
  SdlInputTranslator sdl(world, {.mouseAsTouchscreen = true});
  input.EnableTouchTracking(true);
  Pump(sdl);
  EXPECT_EQ(input.mouse(), nullptr);
  ASSERT_NE(input.touchscreen(), nullptr);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
  Pump(sdl);
  Push(Mouse(SDL_MOUSEMOTION, 110, 700));
  Pump(sdl);
  ASSERT_EQ(input.ActiveTouches().size(), 1u);
  EXPECT_EQ(input.ActiveTouches()[0].phase, TouchPhase::Moved);
  // The delta is 110 - 100 = 10, taken from the positions and not from the event's relative 3.
  EXPECT_EQ(input.ActiveTouches()[0].delta, Vec2(10, 0));
  Push(Mouse(SDL_MOUSEBUTTONUP, 110, 700));
  Pump(sdl);
  // A finished touch is still listed in the frame in which it ends.
  EXPECT_EQ(input.ActiveTouches()[0].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace gloam
