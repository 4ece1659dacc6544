#pragma once
// One control of a device: a key, a button, a trigger, a stick, a position or a movement. It keeps
// its value at the last input update and at the one before, so that presses and releases are
// seen in the frame in which they happen.

#include "engine/core/math.h"

#include <string_view>

namespace gloam {

// A button-type control counts as pressed from this value on.
constexpr float kPressPoint = 0.5f;

enum class ControlKind {
  Button,   // one value from 0 to 1: keys, buttons, triggers, a touch press
  Vector2,  // a 2-D value: positions, the d-pad
  Stick,    // a 2-D value read through the stick dead zone
  Delta,    // a 2-D movement that adds up within an update and starts from zero at the next
};

// The radial dead zone of sticks: a length below `min` reads as 0, above `max` as 1, and in
// between is stretched from (min, max) onto (0, 1), the direction kept.
Vec2 StickDeadZone(Vec2 raw, float min = 0.125f, float max = 0.925f);

class InputControl {
 public:
  InputControl(std::string_view name, ControlKind kind) : name_(name), kind_(kind) {}

  std::string_view name() const { return name_; }
  ControlKind kind() const { return kind_; }
  bool IsButton() const { return kind_ == ControlKind::Button; }

  // A button's value, or the length of a 2-D value.
  float ReadFloat() const { return Magnitude(); }
  // The 2-D value (sticks after the dead zone); a button gives its value in x.
  Vec2 ReadVec2() const { return Read(value_); }
  float Magnitude() const;

  bool IsPressed() const { return Magnitude(value_) >= kPressPoint; }
  bool WasPressedThisFrame() const { return IsPressed() && !(Magnitude(previous_) >= kPressPoint); }
  bool WasReleasedThisFrame() const { return !IsPressed() && Magnitude(previous_) >= kPressPoint; }

  // ---- written by the devices while the input system applies events
  void Write(Vec2 raw) { value_ = raw; }
  void Write(float raw) { value_ = {raw, 0}; }
  void Add(Vec2 movement) { value_ += movement; }
  // The start of an input update: the current value becomes the previous one.
  void BeginUpdate();

 private:
  Vec2 Read(Vec2 raw) const;
  float Magnitude(Vec2 raw) const;

  std::string_view name_;  // names live in the static layout tables
  ControlKind kind_;
  Vec2 value_{0, 0};
  Vec2 previous_{0, 0};
};

}  // namespace gloam
