#pragma once
// Input devices. Every device of a kind has the same controls (its layout), so a control path
// such as <Gamepad>/leftStick names one control index on every device of that kind.
//
// Positions are screen pixels measured from the bottom-left corner, y up, for the mouse, the
// pen, touches and the pointer alike; movements (deltas) use the same axes.

#include "engine/input/input_control.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gloam {

enum class DeviceKind {
  Keyboard,
  Mouse,
  Gamepad,
  Touchscreen,
  Pen,
  // Follows whichever of the mouse, the primary touch and the pen moved last.
  Pointer,
};

struct ControlEntry {
  std::string_view name;
  ControlKind kind;
};

// Names in control paths (layouts, controls) compare without regard to case.
bool SameControlName(std::string_view a, std::string_view b);

// The layout name used in control paths ("Gamepad" for <Gamepad>/...).
std::string_view LayoutName(DeviceKind kind);
std::optional<DeviceKind> FindLayout(std::string_view name);
std::span<const ControlEntry> Layout(DeviceKind kind);
// The control's index in the layout, or nothing when the layout has no such control.
std::optional<int> FindControlIndex(DeviceKind kind, std::string_view name);

class InputDevice {
 public:
  // `id` is unique among the devices of one input system and never reused.
  InputDevice(DeviceKind kind, int id);
  virtual ~InputDevice() = default;
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  DeviceKind kind() const { return kind_; }
  int id() const { return id_; }
  std::string_view layout() const { return LayoutName(kind_); }

  const std::vector<InputControl>& controls() const { return controls_; }
  const InputControl& control(int index) const { return controls_.at(index); }
  // nullptr when the layout has no control of that name.
  const InputControl* FindControl(std::string_view name) const;
  // For names fixed in code; throws std::invalid_argument for a name the layout lacks.
  const InputControl& Control(std::string_view name) const;

  // The start of an input update: current values become the previous ones, movements restart.
  virtual void BeginUpdate();
  InputControl& MutableControl(int index) { return controls_.at(index); }
  InputControl& MutableControl(std::string_view name);

 private:
  DeviceKind kind_;
  int id_;
  std::vector<InputControl> controls_;
};

}  // namespace gloam
