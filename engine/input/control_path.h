#pragma once
// Control paths name one control of a device layout: "<Gamepad>/leftStick", "<Keyboard>/w",
// "<Gamepad>/dpad/up". A path names that control on every device of the layout.

#include "engine/input/input_device.h"

#include <string_view>

namespace gloam {

struct ControlPath {
  DeviceKind device;
  int control;  // index in the layout

  ControlKind kind() const { return Layout(device)[control].kind; }
  bool IsVector() const { return kind() != ControlKind::Button; }

  // Throws ValueError saying which part of the path is unknown.
  static ControlPath Parse(std::string_view path);
};

}  // namespace gloam
