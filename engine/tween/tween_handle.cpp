/*
 * Applies a handle's settings. Each call looks the tween up again, changes it only while it is
 * live, and returns the handle, so a chain also runs through on a dead tween.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_list.h"

#include <algorithm>

namespace gloam {

namespace {
ObjectId IdOf(const Object* object) { return object ? object->Id() : ObjectId{}; }
}  // namespace

// Use the pointer at once and do not keep it: a later step may erase the tween.
Tween* TweenHandle::Live() const {
  const std::shared_ptr<TweenList> list = list_.lock();
  return list ? list->FindLive(serial_) : nullptr;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tween* t = Live()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // A negative delay counts as none.
  if (Tween* t = Live(); t && !t->started) t->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object* target) {
  if (Tween* t = Live()) t->target = IdOf(target);
  return *this;
}

TweenHandle& TweenHandle::SetId(const Object* id) {
  if (Tween* t = Live()) t->id = IdOf(id);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> action) {
  if (Tween* t = Live()) t->onUpdate = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  // Replaces the earlier action; actions do not add up.
  if (Tween* t = Live()) t->onComplete = std::move(action);
  return *this;
}

}  // namespace gloam
