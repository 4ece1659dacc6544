#pragma once
// The touchscreen: the touches on it and the primary touch.
//
// A touch lives from its "began" event until the frame after the one in which it ended or was
// canceled: in that frame it is still listed, with phase Ended or Canceled. At each input update
// every touch that stays becomes Stationary with no movement; its events of the update then set
// its phase and move it, and its delta is the change of position since the previous update.
// A touch that began in this update reports Began unless it also ended in it. An event for an id
// that is not touching starts a new touch where the event places it (an end, or an event without
// a position, for such an id is dropped); a "began" for a touch in progress moves it.
//
// The primary touch is the one that began while no other touch was in progress; when it lifts,
// no touch is primary until a touch begins with the screen clear again. The layout's controls
// ("press", "position", "delta") are those of the primary touch; position keeps the last place.

#include "engine/input/input_device.h"
#include "engine/input/input_event.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gloam {

struct Touch {
  std::int64_t id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  bool InProgress() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

class Touchscreen final : public InputDevice {
 public:
  explicit Touchscreen(int id);

  // Every touch of this frame, in the order they began.
  const std::vector<Touch>& touches() const { return touches_; }
  // The primary touch while it is listed.
  const Touch* primaryTouch() const;
  // Whether the event would end a touch that began in this update, or begin a primary touch
  // after one ended in it: what a tap shorter than a frame, or two of them, would lose.
  bool UndoesAChangeOfThisUpdate(const TouchEvent& event) const;

  const InputControl& press() const { return control(kPress); }
  Vec2 position() const { return control(kPosition).ReadVec2(); }
  Vec2 delta() const { return control(kDelta).ReadVec2(); }

  void BeginUpdate() override;
  void Apply(const TouchEvent& event);

 private:
  static constexpr int kPress = 0, kPosition = 1, kDelta = 2;

  Touch* InProgress(std::int64_t id);

  std::vector<Touch> touches_;
  std::optional<std::int64_t> primary_;
};

}  // namespace gloam
