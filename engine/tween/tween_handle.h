#pragma once
// A caller's hold on a tween. Settings chain: tweens.FloatTo(...).SetEase(Ease::Linear).SetDelay(1).
// Once the tween has completed or been stopped the handle reads as inactive and its settings do
// nothing; a default-made handle names no tween.

#include "engine/tween/ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace gloam {

class Object;
struct Tween;
struct TweenList;

class TweenHandle {
 public:
  TweenHandle() = default;

  // Running, or still waiting out its start delay.
  bool IsActive() const;

  TweenHandle& SetEase(Ease ease);
  // Seconds of scaled time before the tween begins to run and reads its start value; has no
  // effect once it runs.
  TweenHandle& SetDelay(float seconds);
  // The object the tween belongs to: KillByTarget finds it by this, and the tween stops silently
  // once the object is removed. Give one whenever the getter or setter reach into an object.
  TweenHandle& SetTarget(const Object* target);
  // An identity shared by tweens that are stopped together (KillById).
  TweenHandle& SetId(const Object* id);
  // Runs after each update has written the value, and once more after the end value.
  TweenHandle& OnUpdate(std::function<void()> action);
  // Runs once, after the end value is written; never for a stopped tween.
  TweenHandle& OnComplete(std::function<void()> action);

 private:
  friend class TweenSystem;
  TweenHandle(std::weak_ptr<TweenList> list, std::uint64_t serial)
      : list_(std::move(list)), serial_(serial) {}
  Tween* Live() const;

  std::weak_ptr<TweenList> list_;
  std::uint64_t serial_ = 0;
};

}  // namespace gloam
