#pragma once
// What the feeders of input (the SDL translator, playtest scripts, on-screen controls) put into
// the input system's queue. The queue is applied, in order, at the start of the next frame.

#include "engine/core/math.h"
#include "engine/input/input_device.h"
#include "engine/reflect/value_codec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace gloam {

// Keyboard, mouse, touchscreen and pen appearing or going away. Keyboard and mouse are there
// from the start; a touchscreen or a pen appears with its first event.
struct DeviceConnectionEvent {
  DeviceKind kind;
  bool connected = true;
};

struct KeyEvent {
  std::string key;  // a control name of <Keyboard>: "w", "space", "leftShift" ...
  bool down = true;
};

// With a position and no movement, the movement is the change of position; with a movement and
// no position, the mouse moves by it; with both (relative mouse mode reports both), each is
// taken as given.
struct MouseMotionEvent {
  std::optional<Vec2> position;
  std::optional<Vec2> movement;
};

struct MouseButtonEvent {
  std::string button;  // "leftButton", "rightButton", "middleButton"
  bool down = true;
};

// Which maker's pad it is, as far as the feeder can tell: the names printed on its buttons
// follow it (south is A on one, Cross on another).
enum class GamepadFamily { Unknown, Xbox, PlayStation, Nintendo };

template <>
struct EnumNames<GamepadFamily> {
  static constexpr std::pair<GamepadFamily, const char*> values[] = {
      {GamepadFamily::Unknown, "unknown"},
      {GamepadFamily::Xbox, "xbox"},
      {GamepadFamily::PlayStation, "playstation"},
      {GamepadFamily::Nintendo, "nintendo"}};
};

// Gamepads are named by the id their feeder chose (playtest ids, SDL instance ids).
struct GamepadConnectionEvent {
  int pad = 0;
  bool connected = true;
  GamepadFamily family = GamepadFamily::Unknown;
};

// A control of a physical gamepad: sticks take both components, buttons and triggers x.
struct GamepadControlEvent {
  int pad = 0;
  std::string control;
  Vec2 value{0, 0};
};

// A value written by an on-screen control into the virtual gamepad (made on first use).
struct OnScreenControlEvent {
  std::string control;
  Vec2 value{0, 0};
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchEvent {
  std::int64_t id = 0;
  TouchPhase phase = TouchPhase::Began;
  std::optional<Vec2> position;  // none: the touch stays where it is
};

struct PenEvent {
  std::optional<Vec2> position;
  std::optional<bool> press;
};

using InputEvent = std::variant<DeviceConnectionEvent, KeyEvent, MouseMotionEvent, MouseButtonEvent,
                                GamepadConnectionEvent, GamepadControlEvent, OnScreenControlEvent,
                                TouchEvent, PenEvent>;

}  // namespace gloam
