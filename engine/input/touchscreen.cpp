/*
 * Keeps the touches of the current frame and drives the press, delta and position controls from
 * the primary touch, the one that began on a clear screen. BeginUpdate opens each update by
 * dropping ended touches and clearing the movement of the rest; Apply then folds in events one at
 * a time. An ended touch stays listed until the next BeginUpdate.
 */
#include "engine/input/touchscreen.h"

#include <algorithm>

namespace gloam {

Touchscreen::Touchscreen(int id) : InputDevice(DeviceKind::Touchscreen, id) {}

const Touch* Touchscreen::primaryTouch() const {
  if (!primary_) return nullptr;
  // Ids come back quickly on some systems: an ended touch may share its id with a new one.
  const Touch* listed = nullptr;
  for (const Touch& touch : touches_) {
    if (touch.id != *primary_) continue;
    if (touch.InProgress()) return &touch;
    listed = &touch;
  }
  return listed;
}

// Reads the phases as they stand, so it has to be asked before Apply changes them.
bool Touchscreen::UndoesAChangeOfThisUpdate(const TouchEvent& event) const {
  const bool ending = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
  bool inProgress = false, anyInProgress = false;
  for (const Touch& touch : touches_) {
    anyInProgress = anyInProgress || touch.InProgress();
    if (touch.id != event.id || !touch.InProgress()) continue;
    inProgress = true;
    if (ending && touch.phase == TouchPhase::Began) return true;
  }
  // A new touch on a clear screen becomes the primary one and presses the screen's press control.
  return !ending && !inProgress && !anyInProgress && event.position && press().WasReleasedThisFrame();
}

Touch* Touchscreen::InProgress(std::int64_t id) {
  for (Touch& touch : touches_)
    if (touch.id == id && touch.InProgress()) return &touch;
  return nullptr;
}

void Touchscreen::BeginUpdate() {
  InputDevice::BeginUpdate();
  std::erase_if(touches_, [](const Touch& touch) { return !touch.InProgress(); });
  // No other finger takes over from an ended primary; the role stays empty until a touch begins on
  // a clear screen.
  if (!primaryTouch()) primary_.reset();
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {0, 0};
  }
}

void Touchscreen::Apply(const TouchEvent& event) {
  const bool ending = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
  Touch* touch = InProgress(event.id);
  if (!touch) {
    if (ending || !event.position) return;  // nothing to end, or nowhere to begin
    const bool screenClear = std::none_of(touches_.begin(), touches_.end(),
                                          [](const Touch& t) { return t.InProgress(); });
    touches_.push_back({event.id, TouchPhase::Began, event.position.value_or(Vec2(0)), {0, 0}});
    touch = &touches_.back();
    if (screenClear) primary_ = event.id;
  } else {
    const Vec2 to = event.position.value_or(touch->position);
    // Moves within one update add up: x from 10 to 14 to 20 gives a delta of 10.
    touch->delta += to - touch->position;
    touch->position = to;
    // A touch that began in this update keeps Began through its moves; only an end replaces it.
    if (touch->phase != TouchPhase::Began || ending)
      touch->phase = event.phase == TouchPhase::Began ? TouchPhase::Moved : event.phase;
  }

  // Compared by address, since an ended touch may share the id.
  if (touch == primaryTouch()) {
    MutableControl(kPress).Write(touch->InProgress() ? 1.0f : 0.0f);
    MutableControl(kDelta).Write(touch->delta);
    MutableControl(kPosition).Write(touch->position);
  }
}

}  // namespace gloam
