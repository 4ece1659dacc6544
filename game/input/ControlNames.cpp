/*
 * Turns a binding's control path into the words a player reads. ControlDisplayName splits the path
 * into layout and control, looks gamepad controls up in a table with one name per pad family,
 * names three mouse buttons itself and spells other controls out from their own names.
 * ShownGamepadFamily picks the family a caller can pass in. Nothing is remembered between calls.
 */
#include "game/input/ControlNames.h"

#include <cctype>
#include <utility>

namespace gloam::game {

namespace {

// A layout name as words: "leftShift" -> "Left shift", "pageUp" -> "Page up", "f" -> "F".
std::string Words(std::string_view name) {
  // A lone upper-case letter would leave the loop as a space and a small letter, so single
  // characters are handled here; a digit passes through unchanged.
  if (name.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  std::string out;
  for (char c : name) {
    if (std::isupper(static_cast<unsigned char>(c))) {
      out += ' ';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  // An empty name gets here too: out[0] is then the terminator, which toupper leaves at zero, so
  // the result stays empty.
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

struct PadNames {
  const char* control;
  const char* xbox;
  const char* playStation;
  const char* nintendo;
};

// By the button's place on the pad; the d-pad and the sticks read the same on every family.
constexpr PadNames kPadNames[] = {
    {"buttonSouth", "A", "Cross", "B"},
    {"buttonEast", "B", "Circle", "A"},
    {"buttonWest", "X", "Square", "Y"},
    {"buttonNorth", "Y", "Triangle", "X"},
    {"leftShoulder", "LB", "L1", "L"},
    {"rightShoulder", "RB", "R1", "R"},
    {"leftTrigger", "Left trigger", "L2", "ZL"},
    {"rightTrigger", "Right trigger", "R2", "ZR"},
    {"start", "Menu", "Options", "+"},
    {"select", "View", "Share", "-"},
    {"leftStickPress", "Left stick press", "L3", "Left stick press"},
    {"rightStickPress", "Right stick press", "R3", "Right stick press"},
    {"dpad/up", "D-pad up", "D-pad up", "D-pad up"},
    {"dpad/down", "D-pad down", "D-pad down", "D-pad down"},
    {"dpad/left", "D-pad left", "D-pad left", "D-pad left"},
    {"dpad/right", "D-pad right", "D-pad right", "D-pad right"},
};

std::string GamepadName(std::string_view control, GamepadFamily family) {
  for (const PadNames& names : kPadNames) {
    if (!SameControlName(control, names.control)) continue;
    switch (family) {
      case GamepadFamily::PlayStation:
        return names.playStation;
      case GamepadFamily::Nintendo:
        return names.nintendo;
      case GamepadFamily::Xbox:
      case GamepadFamily::Unknown:
        return names.xbox;
    }
  }
  // Controls with no row in the table are spelled out instead: "leftStick" gives "Left stick".
  return Words(control);
}

}  // namespace

std::string ControlDisplayName(std::string_view path, GamepadFamily family) {
  const auto close = path.find('>');
  // Text that is not a control path comes back as it is. The last test keeps substr below from
  // starting past the end, which would throw: "<Keyboard>/tab" has its bracket at 9 and its
  // control at 11, while "<Keyboard>" alone has only 10 characters.
  if (path.empty() || path[0] != '<' || close == std::string_view::npos || close + 2 > path.size())
    return std::string(path);
  const std::string_view layout = path.substr(1, close - 1);
  const std::string_view control = path.substr(close + 2);
  if (SameControlName(layout, "Gamepad")) return GamepadName(control, family);
  if (SameControlName(layout, "Mouse")) {
    static const std::pair<const char*, const char*> kButtons[] = {
        {"leftButton", "Left mouse"}, {"rightButton", "Right mouse"}, {"middleButton", "Middle mouse"}};
    for (const auto& [button, name] : kButtons)
      if (SameControlName(control, button)) return name;
  }
  return Words(control);
}

GamepadFamily ShownGamepadFamily(const InputSystem& input) {
  // A current pad that is not physical does not decide the names; the search then goes on through
  // the connected pads in list order.
  if (const Gamepad* current = input.currentGamepad(); current && current->physical()) return current->family();
  for (const Gamepad* pad : input.gamepads())
    if (pad->physical()) return pad->family();
  return GamepadFamily::Unknown;
}

}  // namespace gloam::game
