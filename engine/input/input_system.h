#pragma once
// The input system of a World: it owns the devices, takes input events from every feeder into
// one queue, and in the input step of each frame applies the queue to the devices and then
// updates the enabled action maps. A press and its release queued within one frame are split:
// the release, and what was queued after it, waits for the next frame, so that the quickest tap
// is seen pressed once (likewise a release and a new press). Reach it with world.Get<InputSystem>().
//
// Devices: the keyboard and the mouse are there from the start; a touchscreen or a pen appears
// with its first event (or a DeviceConnectionEvent); gamepads connect and disconnect by events.
// The virtual gamepad appears with the first value an on-screen control writes.
//
// The current gamepad is the most recently connected or used gamepad that is still connected
// (using one means changing what one of its controls reads), virtual or physical; but while no
// physical gamepad is connected there is none, so a hidden on-screen stick cannot keep a
// gamepad current after the last real one went.

#include "engine/core/system.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_event.h"
#include "engine/input/mouse.h"
#include "engine/input/pointer_device.h"
#include "engine/input/touchscreen.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace gloam {

class ActionAsset;

class InputSystem final : public System {
 public:
  explicit InputSystem(World& world);
  ~InputSystem() override;

  void Step(FramePhase phase) override;
  // Applies the queued events to the devices, then updates the enabled action maps. The frame's
  // input step calls it; presses and releases "this frame" compare with the previous call.
  void Update();

  // Queues an event for the next update. Throws ValueError for a key, button or control name
  // that its device does not have, or a connection event for a kind that does not take one.
  void Queue(InputEvent event);
  // Writes into a control of the virtual gamepad, at the next update; sticks keep their dead
  // zone. Throws ValueError for a path that is not a control of <Gamepad>.
  void WriteOnScreenControl(std::string_view path, Vec2 value);
  // Sees every event that comes from outside the game (all but on-screen controls, which the game
  // writes itself from touches), as it is queued: what a recording of a run keeps.
  void SetOutsideEventObserver(std::function<void(const InputEvent&)> observer) {
    observer_ = std::move(observer);
  }

  // ---- devices (nullptr while not there)
  const InputDevice* keyboard() const { return keyboard_.get(); }
  const Mouse* mouse() const { return mouse_.get(); }
  const Touchscreen* touchscreen() const { return touchscreen_.get(); }
  const PointerDevice* pen() const { return pen_.get(); }
  // There while a mouse, touchscreen or pen is.
  const PointerDevice* pointer() const;
  std::vector<const Gamepad*> gamepads() const;
  const Gamepad* currentGamepad() const;
  // The physical gamepad its feeder named `pad`.
  const Gamepad* FindGamepad(int pad) const;
  // Whether that gamepad will be connected once the queue is applied.
  bool WillBeConnected(int pad) const;
  // Every device of the layout that is there.
  std::vector<const InputDevice*> Devices(DeviceKind kind) const;

  // ---- the list of active touches, kept only while tracking is on
  void EnableTouchTracking(bool on) { touchTracking_ = on; }
  bool touchTracking() const { return touchTracking_; }
  // Every touch of this frame (see Touchscreen), or none while tracking is off.
  std::span<const Touch> ActiveTouches() const;

  // ---- action assets register themselves for their updates
  void Attach(ActionAsset& asset);
  void Detach(ActionAsset& asset);

 private:
  std::function<void(const InputEvent&)> observer_;
  // Whether the event presses or releases a button (or lifts or puts down a touch) whose state
  // changed the other way earlier in this update.
  bool UndoesAChangeOfThisUpdate(const InputEvent& event) const;
  void Apply(const DeviceConnectionEvent& event);
  void Apply(const KeyEvent& event);
  void Apply(const MouseMotionEvent& event);
  void Apply(const MouseButtonEvent& event);
  void Apply(const GamepadConnectionEvent& event);
  void Apply(const GamepadControlEvent& event);
  void Apply(const OnScreenControlEvent& event);
  void Apply(const TouchEvent& event);
  void Apply(const PenEvent& event);
  void FollowPointer(Vec2 position, bool pressed);
  Gamepad* PhysicalGamepad(int pad) const;
  void WriteGamepad(Gamepad& gamepad, std::string_view control, Vec2 value);
  int NextDeviceId() { return nextDeviceId_++; }

  std::unique_ptr<InputDevice> keyboard_;
  std::unique_ptr<Mouse> mouse_;
  std::unique_ptr<Touchscreen> touchscreen_;
  std::unique_ptr<PointerDevice> pen_;
  std::unique_ptr<PointerDevice> pointer_;
  std::vector<std::unique_ptr<Gamepad>> gamepads_;
  int nextDeviceId_ = 1;
  std::uint64_t useSerial_ = 0;
  bool touchTracking_ = false;
  std::deque<InputEvent> queue_;
  std::vector<ActionAsset*> assets_;
};

}  // namespace gloam
