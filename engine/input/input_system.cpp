/*
 * Turns queued input events into device state once per frame and then lets the attached action
 * assets read it. Queue checks an event and stores it; in the Input phase Update starts a new
 * update on the devices, hands the events in order to the Apply overload for their type, and
 * updates the assets last. The system owns the devices, which come and go with events, while
 * assets are only pointed to. Mouse, touch and pen events also feed the shared pointer device, and
 * one growing serial ranks the gamepads by use.
 */
#include "engine/input/input_system.h"

#include "engine/input/action_asset.h"
#include "engine/input/control_path.h"
#include "engine/reflect/field_traits.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace gloam {

namespace {

const SystemRegistrar<InputSystem> registrar(0);

// Turns an unknown name into a ValueError. Queue calls it just for that check, so a bad name fails
// at the caller instead of during a later update.
int ControlIndex(DeviceKind kind, std::string_view name) {
  const auto index = FindControlIndex(kind, name);
  if (!index)
    throw ValueError("<" + std::string(LayoutName(kind)) + "> has no control \"" +
                     std::string(name) + "\"");
  return *index;
}

}  // namespace

// The pointer device is made here and kept for the system's whole life, so FollowPointer can use
// it without a null check. Touchscreen, pen and gamepads start out absent and are made by events.
InputSystem::InputSystem(World& world)
    : System(world),
      keyboard_(std::make_unique<InputDevice>(DeviceKind::Keyboard, NextDeviceId())),
      mouse_(std::make_unique<Mouse>(NextDeviceId())),
      pointer_(std::make_unique<PointerDevice>(DeviceKind::Pointer, NextDeviceId())) {}

InputSystem::~InputSystem() {
  // Walks assets_ itself, not a copy, so DetachSystem must not call back into Detach, which would
  // erase from the vector during the loop.
  for (ActionAsset* asset : assets_) asset->DetachSystem();
}

void InputSystem::Step(FramePhase phase) {
  if (phase == FramePhase::Input) Update();
}

void InputSystem::Update() {
  // Has to come before the first event is applied: the press and release checks, including those
  // that hold events back, compare with the values saved here. Absent devices are null in this
  // list.
  for (InputDevice* device : std::initializer_list<InputDevice*>{
           keyboard_.get(), mouse_.get(), touchscreen_.get(), pen_.get(), pointer_.get()})
    if (device) device->BeginUpdate();
  for (const auto& gamepad : gamepads_) gamepad->BeginUpdate();

  // An event that would undo a press or a release made earlier in this update waits, with
  // everything queued after it, for the next update: a press shorter than a frame reads as
  // pressed for one frame, then released; a double click within a frame as two clicks. The
  // queue's first event never waits, as nothing has changed before it.
  while (!queue_.empty() && !UndoesAChangeOfThisUpdate(queue_.front())) {
    // Taken off the queue before it is applied, so an event whose Apply throws is not tried again
    // at the next update.
    const InputEvent event = std::move(queue_.front());
    queue_.pop_front();
    std::visit([this](const auto& e) { Apply(e); }, event);
  }

  // A handler may make or drop assets while they update.
  const std::vector<ActionAsset*> assets = assets_;
  // Walks the copy but looks each asset up in the live list, so one dropped by an earlier handler
  // is not touched. An asset attached meanwhile gets its first update next frame, as do events
  // that handlers queue.
  for (ActionAsset* asset : assets)
    if (std::find(assets_.begin(), assets_.end(), asset) != assets_.end()) asset->Update();
}

// Checks come first: an event that throws is neither shown to the observer nor queued. Whether the
// device is connected is not checked here; that is decided when the event is applied.
void InputSystem::Queue(InputEvent event) {
  std::visit(
      [](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, DeviceConnectionEvent>) {
          if (e.kind == DeviceKind::Gamepad || e.kind == DeviceKind::Pointer)
            throw ValueError("<" + std::string(LayoutName(e.kind)) +
                             "> does not connect by a device event");
        } else if constexpr (std::is_same_v<E, KeyEvent>) {
          ControlIndex(DeviceKind::Keyboard, e.key);
        } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
          const int index = ControlIndex(DeviceKind::Mouse, e.button);
          // Knowing the name is not enough, since the mouse layout also has controls that are not
          // buttons.
          if (Layout(DeviceKind::Mouse)[index].kind != ControlKind::Button)
            throw ValueError("\"" + e.button + "\" is no button of <Mouse>");
        } else if constexpr (std::is_same_v<E, GamepadControlEvent> ||
                             std::is_same_v<E, OnScreenControlEvent>) {
          ControlIndex(DeviceKind::Gamepad, e.control);
        }
      },
      event);
  // The observer sees an event when it is queued, before any device has changed. On-screen writes
  // are left out.
  if (observer_ && !std::holds_alternative<OnScreenControlEvent>(event)) observer_(event);
  queue_.push_back(std::move(event));
}

void InputSystem::WriteOnScreenControl(std::string_view path, Vec2 value) {
  const ControlPath control = ControlPath::Parse(path);
  if (control.device != DeviceKind::Gamepad)
    throw ValueError("on-screen controls write into the virtual gamepad, and \"" +
                     std::string(path) + "\" is no <Gamepad> control");
  // Queues the name as the layout spells it, whatever letter case the path used.
  Queue(
      OnScreenControlEvent{std::string(Layout(DeviceKind::Gamepad)[control.control].name), value});
}

// ---------------------------------------------------------------------------- devices

const PointerDevice* InputSystem::pointer() const {
  // Hides the pointer device while there is no mouse, touchscreen or pen for it to follow; the
  // object itself stays, with its id.
  return mouse_ || touchscreen_ || pen_ ? pointer_.get() : nullptr;
}

std::vector<const Gamepad*> InputSystem::gamepads() const {
  std::vector<const Gamepad*> out;
  for (const auto& gamepad : gamepads_) out.push_back(gamepad.get());
  return out;
}

// The virtual gamepad can be the current one, but only while a physical one is connected. With a
// physical pad last used at serial 3 and the virtual one at 5, the virtual one is returned; once
// the physical pad is unplugged, the result is nullptr.
const Gamepad* InputSystem::currentGamepad() const {
  const Gamepad* latest = nullptr;
  bool anyPhysical = false;
  for (const auto& gamepad : gamepads_) {
    anyPhysical = anyPhysical || gamepad->physical();
    if (!latest || gamepad->lastUsed() > latest->lastUsed()) latest = gamepad.get();
  }
  return anyPhysical ? latest : nullptr;
}

const Gamepad* InputSystem::FindGamepad(int pad) const { return PhysicalGamepad(pad); }

Gamepad* InputSystem::PhysicalGamepad(int pad) const {
  for (const auto& gamepad : gamepads_)
    if (gamepad->physical() && gamepad->pad() == pad) return gamepad.get();
  return nullptr;
}

// Looks ahead through the queue, newest event first, so the last word on this pad wins: a queued
// connect followed by a disconnect gives false. With nothing queued for the pad, its present state
// counts.
bool InputSystem::WillBeConnected(int pad) const {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (const auto* connection = std::get_if<GamepadConnectionEvent>(&*it);
        connection && connection->pad == pad)
      return connection->connected;
  return FindGamepad(pad) != nullptr;
}

std::vector<const InputDevice*> InputSystem::Devices(DeviceKind kind) const {
  switch (kind) {
    case DeviceKind::Keyboard:
      if (keyboard_) return {keyboard_.get()};
      break;
    case DeviceKind::Mouse:
      if (mouse_) return {mouse_.get()};
      break;
    case DeviceKind::Touchscreen:
      if (touchscreen_) return {touchscreen_.get()};
      break;
    case DeviceKind::Pen:
      if (pen_) return {pen_.get()};
      break;
    case DeviceKind::Pointer:
      if (pointer()) return {pointer_.get()};
      break;
    // Includes the virtual gamepad, unlike FindGamepad.
    case DeviceKind::Gamepad: {
      std::vector<const InputDevice*> out;
      for (const auto& gamepad : gamepads_) out.push_back(gamepad.get());
      return out;
    }
  }
  return {};
}

// Empty unless touch tracking is on and a touchscreen exists. The span owns nothing, so callers
// should fetch it again rather than keep it across updates.
std::span<const Touch> InputSystem::ActiveTouches() const {
  if (!touchTracking_ || !touchscreen_) return {};
  return touchscreen_->touches();
}

void InputSystem::Attach(ActionAsset& asset) { assets_.push_back(&asset); }

// Assets are held by bare address, so an asset has to be detached before it is destroyed.
// Detaching one that is not in the list does nothing.
void InputSystem::Detach(ActionAsset& asset) { std::erase(assets_, &asset); }

// ---------------------------------------------------------------------------- applying events

namespace {
// Whether writing a button to `pressed` would undo a change it made earlier in this update.
bool FlipsAgain(const InputControl& control, bool pressed) {
  const bool changed = control.WasPressedThisFrame() || control.WasReleasedThisFrame();
  // A key pressed in this update (0 to 1) and now released gives true. A repeated press gives
  // false, as does releasing a key held since an earlier update, because nothing changed in this
  // one.
  return control.IsButton() && changed && pressed != control.IsPressed();
}
}  // namespace

bool InputSystem::UndoesAChangeOfThisUpdate(const InputEvent& event) const {
  const auto gamepadFlips = [](const Gamepad* gamepad, const std::string& control, Vec2 value) {
    const auto index = FindControlIndex(DeviceKind::Gamepad, control);
    // Uses the same threshold as IsPressed: a trigger that went from 0 to 0.6 in this update holds
    // back a 0.3 but lets a 0.8 through. Sticks never wait, as FlipsAgain accepts only buttons.
    return gamepad && index && FlipsAgain(gamepad->control(*index), value.x >= kPressPoint);
  };
  return std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, KeyEvent>) {
          return keyboard_ && FlipsAgain(keyboard_->Control(e.key), e.down);
        } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
          return mouse_ && FlipsAgain(mouse_->Control(e.button), e.down);
        } else if constexpr (std::is_same_v<E, GamepadControlEvent>) {
          return gamepadFlips(PhysicalGamepad(e.pad), e.control, e.value);
        } else if constexpr (std::is_same_v<E, OnScreenControlEvent>) {
          const auto found = std::find_if(gamepads_.begin(), gamepads_.end(),
                                          [](const auto& gamepad) { return !gamepad->physical(); });
          return found != gamepads_.end() && gamepadFlips(found->get(), e.control, e.value);
        } else if constexpr (std::is_same_v<E, TouchEvent>) {
          return touchscreen_ && touchscreen_->UndoesAChangeOfThisUpdate(e);
        } else if constexpr (std::is_same_v<E, PenEvent>) {
          // A pen event that only moves does not wait; one that also flips the press waits as a
          // whole, position included.
          return pen_ && e.press && FlipsAgain(pen_->press(), *e.press);
        } else {
          // Connections and mouse movement do not wait by themselves, only behind an event that
          // does.
          return false;
        }
      },
      event);
}

void InputSystem::Apply(const DeviceConnectionEvent& event) {
  // Disconnecting destroys the device, so a later connect makes a new one with a new id and fresh
  // controls. Connecting a device that is already there keeps it and its state, and uses up no id.
  auto connect = [&](auto& device, auto make) {
    if (!event.connected)
      device.reset();
    else if (!device)
      device = make();
  };
  switch (event.kind) {
    case DeviceKind::Keyboard:
      connect(keyboard_,
              [&] { return std::make_unique<InputDevice>(DeviceKind::Keyboard, NextDeviceId()); });
      break;
    case DeviceKind::Mouse:
      connect(mouse_, [&] { return std::make_unique<Mouse>(NextDeviceId()); });
      break;
    case DeviceKind::Touchscreen:
      connect(touchscreen_, [&] { return std::make_unique<Touchscreen>(NextDeviceId()); });
      break;
    case DeviceKind::Pen:
      connect(pen_,
              [&] { return std::make_unique<PointerDevice>(DeviceKind::Pen, NextDeviceId()); });
      break;
    case DeviceKind::Gamepad:
    case DeviceKind::Pointer:
      break;  // refused by Queue
  }
}

void InputSystem::Apply(const KeyEvent& event) {
  // Keys that arrive while no keyboard is connected are dropped.
  if (keyboard_) keyboard_->MutableControl(event.key).Write(event.down ? 1.0f : 0.0f);
}

void InputSystem::Apply(const MouseMotionEvent& event) {
  if (!mouse_) return;
  mouse_->Apply(event);
  FollowPointer(mouse_->position(), mouse_->leftButton().IsPressed());
}

void InputSystem::Apply(const MouseButtonEvent& event) {
  if (!mouse_) return;
  mouse_->Apply(event);
  // Runs for every mouse button, so even a right click brings the pointer back to the mouse after
  // a touch or pen had moved it; only the left button counts as its press.
  FollowPointer(mouse_->position(), mouse_->leftButton().IsPressed());
}

void InputSystem::Apply(const GamepadConnectionEvent& event) {
  Gamepad* existing = PhysicalGamepad(event.pad);
  if (!event.connected) {
    // For an unknown pad `existing` is null and matches no entry, so nothing is erased. A second
    // connect for a known pad is ignored as well, and the family first given stays.
    std::erase_if(gamepads_, [&](const auto& gamepad) { return gamepad.get() == existing; });
  } else if (!existing) {
    gamepads_.push_back(std::make_unique<Gamepad>(NextDeviceId(), event.pad, true, event.family));
    // Counts connecting as use, so a newly plugged-in gamepad ranks first until another is used.
    gamepads_.back()->MarkUsed(++useSerial_);
  }
}

void InputSystem::Apply(const GamepadControlEvent& event) {
  if (Gamepad* gamepad = PhysicalGamepad(event.pad))
    WriteGamepad(*gamepad, event.control, event.value);
}

void InputSystem::Apply(const OnScreenControlEvent& event) {
  auto found = std::find_if(gamepads_.begin(), gamepads_.end(),
                            [](const auto& gamepad) { return !gamepad->physical(); });
  // The only place that makes a virtual gamepad, and only when none is found, so there is at most
  // one.
  if (found == gamepads_.end()) {
    gamepads_.push_back(std::make_unique<Gamepad>(NextDeviceId(), -1, false));
    gamepads_.back()->MarkUsed(++useSerial_);
    // push_back may have moved the vector's storage, so the iterator has to be taken anew.
    found = gamepads_.end() - 1;
  }
  WriteGamepad(**found, event.control, event.value);
}

void InputSystem::WriteGamepad(Gamepad& gamepad, std::string_view control, Vec2 value) {
  // Raising the serial before each mark keeps the marks distinct, so two gamepads never tie for
  // last used.
  if (gamepad.Write(ControlIndex(DeviceKind::Gamepad, control), value))
    gamepad.MarkUsed(++useSerial_);
}

void InputSystem::Apply(const TouchEvent& event) {
  if (!touchscreen_) touchscreen_ = std::make_unique<Touchscreen>(NextDeviceId());
  touchscreen_->Apply(event);
  const Touch* primary = touchscreen_->primaryTouch();
  // Only the primary touch moves the pointer; further fingers change the touchscreen alone.
  if (primary && primary->id == event.id) FollowPointer(primary->position, primary->InProgress());
}

void InputSystem::Apply(const PenEvent& event) {
  if (!pen_) pen_ = std::make_unique<PointerDevice>(DeviceKind::Pen, NextDeviceId());
  if (event.position) pen_->MoveTo(*event.position);
  if (event.press) pen_->SetPress(*event.press);
  // Reads back the pen's own state, so an event with just a position keeps the current press, and
  // one with just a press keeps the position.
  FollowPointer(pen_->position(), pen_->press().IsPressed());
}

// Mouse, touch and pen all write the same position and press, so the one whose event was applied
// last determines what the pointer reads.
void InputSystem::FollowPointer(Vec2 position, bool pressed) {
  pointer_->MoveTo(position);
  pointer_->SetPress(pressed);
}

}  // namespace gloam
