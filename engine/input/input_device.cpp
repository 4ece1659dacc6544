/*
 * Defines the controls of each device kind in constant tables and builds devices from them. A
 * control's position in its table is its index everywhere: FindControlIndex finds it by name, and
 * the InputDevice constructor creates the controls in the same order, so that index also fits the
 * device's own list. Names and layouts are matched without regard to case. Changing the order of a
 * table therefore changes indices that other code may hold as constants.
 */
#include "engine/input/input_device.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace gloam {

namespace {

using K = ControlKind;

// Controls keep views of these names instead of copies, so the text must outlive every device;
// string literals in static tables do.
constexpr ControlEntry kKeyboard[] = {
    {"a", K::Button},           {"b", K::Button},
    {"c", K::Button},           {"d", K::Button},
    {"e", K::Button},           {"f", K::Button},
    {"g", K::Button},           {"h", K::Button},
    {"i", K::Button},           {"j", K::Button},
    {"k", K::Button},           {"l", K::Button},
    {"m", K::Button},           {"n", K::Button},
    {"o", K::Button},           {"p", K::Button},
    {"q", K::Button},           {"r", K::Button},
    {"s", K::Button},           {"t", K::Button},
    {"u", K::Button},           {"v", K::Button},
    {"w", K::Button},           {"x", K::Button},
    {"y", K::Button},           {"z", K::Button},
    {"0", K::Button},           {"1", K::Button},
    {"2", K::Button},           {"3", K::Button},
    {"4", K::Button},           {"5", K::Button},
    {"6", K::Button},           {"7", K::Button},
    {"8", K::Button},           {"9", K::Button},
    {"space", K::Button},       {"enter", K::Button},
    {"escape", K::Button},      {"tab", K::Button},
    {"backspace", K::Button},   {"delete", K::Button},
    {"insert", K::Button},      {"home", K::Button},
    {"end", K::Button},         {"pageUp", K::Button},
    {"pageDown", K::Button},    {"upArrow", K::Button},
    {"downArrow", K::Button},   {"leftArrow", K::Button},
    {"rightArrow", K::Button},  {"leftShift", K::Button},
    {"rightShift", K::Button},  {"leftCtrl", K::Button},
    {"rightCtrl", K::Button},   {"leftAlt", K::Button},
    {"rightAlt", K::Button},    {"capsLock", K::Button},
    {"minus", K::Button},       {"equals", K::Button},
    {"leftBracket", K::Button}, {"rightBracket", K::Button},
    {"backslash", K::Button},   {"semicolon", K::Button},
    {"quote", K::Button},       {"backquote", K::Button},
    {"comma", K::Button},       {"period", K::Button},
    {"slash", K::Button},       {"f1", K::Button},
    {"f2", K::Button},          {"f3", K::Button},
    {"f4", K::Button},          {"f5", K::Button},
    {"f6", K::Button},          {"f7", K::Button},
    {"f8", K::Button},          {"f9", K::Button},
    {"f10", K::Button},         {"f11", K::Button},
    {"f12", K::Button},
};

constexpr ControlEntry kMouse[] = {
    {"position", K::Vector2},   {"delta", K::Delta},         {"leftButton", K::Button},
    {"rightButton", K::Button}, {"middleButton", K::Button},
};

// The first four entries must stay in this order, because Gamepad reaches the sticks and triggers
// by the fixed indices 0 to 3. The d-pad's directions are separate controls whose names contain
// the slash; nothing here links them to the "dpad" vector, which Gamepad computes itself.
constexpr ControlEntry kGamepad[] = {
    {"leftStick", K::Stick},       {"rightStick", K::Stick},       {"leftTrigger", K::Button},
    {"rightTrigger", K::Button},   {"buttonSouth", K::Button},     {"buttonEast", K::Button},
    {"buttonWest", K::Button},     {"buttonNorth", K::Button},     {"leftShoulder", K::Button},
    {"rightShoulder", K::Button},  {"start", K::Button},           {"select", K::Button},
    {"leftStickPress", K::Button}, {"rightStickPress", K::Button}, {"dpad", K::Vector2},
    {"dpad/up", K::Button},        {"dpad/down", K::Button},       {"dpad/left", K::Button},
    {"dpad/right", K::Button},
};

// The controls of the primary touch.
constexpr ControlEntry kTouchscreen[] = {
    {"press", K::Button}, {"position", K::Vector2}, {"delta", K::Delta}};

// Shared by the Pen and Pointer layouts. The order differs from the touchscreen's, where
// "position" is 1 and not 0, so an index means something only together with its device kind.
constexpr ControlEntry kPointer[] = {
    {"position", K::Vector2}, {"delta", K::Delta}, {"press", K::Button}};

struct LayoutEntry {
  DeviceKind kind;
  std::string_view name;
  std::span<const ControlEntry> controls;
};

// A new device kind needs a row here, or Entry throws as soon as a device of that kind is
// constructed.
constexpr LayoutEntry kLayouts[] = {
    {DeviceKind::Keyboard, "Keyboard", kKeyboard},
    {DeviceKind::Mouse, "Mouse", kMouse},
    {DeviceKind::Gamepad, "Gamepad", kGamepad},
    {DeviceKind::Touchscreen, "Touchscreen", kTouchscreen},
    {DeviceKind::Pen, "Pen", kPointer},
    {DeviceKind::Pointer, "Pointer", kPointer},
};

// A linear search by kind, so the rows need not follow the order of the enum.
const LayoutEntry& Entry(DeviceKind kind) {
  for (const LayoutEntry& entry : kLayouts)
    if (entry.kind == kind) return entry;
  throw std::logic_error("a device kind without a layout");
}

}  // namespace

bool SameControlName(std::string_view a, std::string_view b) {
  // Passing both ends makes names of different length unequal instead of reading past the shorter
  // one. The casts matter because std::tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view LayoutName(DeviceKind kind) { return Entry(kind).name; }

// Takes the bare name without angle brackets; ControlPath::Parse strips them first.
std::optional<DeviceKind> FindLayout(std::string_view name) {
  for (const LayoutEntry& entry : kLayouts)
    if (SameControlName(entry.name, name)) return entry.kind;
  return std::nullopt;
}

std::span<const ControlEntry> Layout(DeviceKind kind) { return Entry(kind).controls; }

std::optional<int> FindControlIndex(DeviceKind kind, std::string_view name) {
  const auto controls = Layout(kind);
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (SameControlName(controls[i].name, name)) return static_cast<int>(i);
  return std::nullopt;
}

InputDevice::InputDevice(DeviceKind kind, int id) : kind_(kind), id_(id) {
  // Must add one control per entry, in table order, for looked-up indices to fit.
  for (const ControlEntry& entry : Layout(kind)) controls_.emplace_back(entry.name, entry.kind);
}

const InputControl* InputDevice::FindControl(std::string_view name) const {
  const auto index = FindControlIndex(kind_, name);
  return index ? &controls_[*index] : nullptr;
}

// For callers that treat a missing control as an error; FindControl gives nullptr instead.
const InputControl& InputDevice::Control(std::string_view name) const {
  if (const InputControl* found = FindControl(name)) return *found;
  throw std::invalid_argument("<" + std::string(layout()) + "> has no control \"" +
                              std::string(name) + "\"");
}

InputControl& InputDevice::MutableControl(std::string_view name) {
  // Dropping const is allowed here because this method runs only on a non-const device, whose
  // controls it owns. It reuses the lookup and the exception of Control.
  return const_cast<InputControl&>(Control(name));
}

void InputDevice::BeginUpdate() {
  // Has to run before the update's events are written: run afterwards, it would clear the movement
  // just added and make the new values look like the previous ones, hiding presses and releases.
  for (InputControl& control : controls_) control.BeginUpdate();
}

}  // namespace gloam
