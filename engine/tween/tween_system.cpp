#include "engine/tween/tween_system.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/track.h"
#include "engine/tween/tween_list.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace gloam {

namespace {

const SystemRegistrar<TweenSystem> registrar(0);

// Delays and durations are reached by summing float frame times, which land a hair short.
constexpr double kTimeEpsilon = 1e-5;

template <class T>
T MixLinear(const T& from, const T& to, float share) {
  return from + (to - from) * share;
}

Color MixColor(const Color& from, const Color& to, float share) { return Lerp(from, to, share); }

// glm::slerp takes the shorter arc, so an end three quarters of a turn away is reached by a
// quarter turn the other way.
Quat MixShortest(const Quat& from, const Quat& to, float share) {
  return glm::slerp(from, to, share);
}

template <class T>
Track Accessor(std::function<T()> get, std::function<void(T)> set, const T& end,
               typename AccessorTrack<T>::Mix mix) {
  return AccessorTrack<T>{std::move(get), std::move(set), mix, T{}, end};
}

// Generation 0 marks an id that was never set, so a tween without a target is not mistaken for one
// whose target was removed.
bool IsGone(ObjectId id) { return id.generation != 0 && Object::Lookup(id) == nullptr; }

void Begin(Track& track) {
  std::visit([](auto& t) { t.Begin(); }, track);
}
void Apply(Track& track, float eased) {
  std::visit([eased](auto& t) { t.Apply(eased); }, track);
}
void Finish(Track& track) {
  std::visit([](auto& t) { t.Finish(); }, track);
}

// The liveness checks of a batch of tweens, and the transforms they drive, asked for before the
// batch updates: the checks read slots scattered through the object table and the transforms lie
// anywhere, so asked one update at a time each costs a trip to memory, and asked together the
// trips overlap. The updates then find them in the cache, and check liveness afresh.
constexpr std::size_t kPrefetchBatch = 32;

void Prefetch(const Tween& t) {
  if (t.finished) return;
  if (t.driven != t.target) __builtin_prefetch(Object::Lookup(t.target));
  const Object* driven = Object::Lookup(t.driven);
  if (!driven) return;
  __builtin_prefetch(driven);
  // A live driven object of a transform track is the track's object.
  const SceneObject* object = std::visit(
      [](const auto& track) -> const SceneObject* {
        if constexpr (requires { track.object; })
          return track.object;
        else
          return nullptr;
      },
      t.track);
  if (!object) return;
  const auto* transform = reinterpret_cast<const char*>(&object->transform());
  __builtin_prefetch(transform);
  __builtin_prefetch(transform + sizeof(Transform) - 1);
}

void PrefetchBatch(const std::vector<Tween>& tweens, std::size_t first) {
  const std::size_t end = std::min(tweens.size(), first + kPrefetchBatch);
  for (std::size_t i = first; i < end; ++i) Prefetch(tweens[i]);
}

// Moves the live tween at `place` on by the scaled time since it last moved. Actions may make
// tweens (they join later) and stop tweens, but never move this one.
void Advance(TweenList& list, std::size_t place, double now) {
  Tween& t = list.running[place];
  double passed = now - t.lastTime;
  t.lastTime = now;
  if (!t.started) {
    t.waited += passed;
    if (t.waited + kTimeEpsilon < t.delay) return;
    passed = std::max(0.0, t.waited - t.delay);
    t.started = true;
    Begin(t.track);
  }
  t.elapsed += passed;
  if (t.elapsed + kTimeEpsilon >= t.duration) {
    // Ended first: from here on the tween counts as done, and stopping it cannot cut the
    // completion in half.
    list.EndRunning(place);
    Finish(t.track);
    if (t.onUpdate) t.onUpdate();
    if (t.onComplete) t.onComplete();
    return;
  }
  const float progress = static_cast<float>(t.elapsed / t.duration);
  Apply(t.track, EaseValue(t.ease, progress));
  if (t.onUpdate) t.onUpdate();
}

}  // namespace

TweenSystem::TweenSystem(World& world) : System(world), list_(std::make_shared<TweenList>()) {}

void TweenSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  TweenList& list = *list_;
  const Clock& time = world().clock();
  const bool paused = time.frameTime <= 0;
  // Tweens that actions below create wait in the joining list: they first move next frame.
  list.Admit();
  for (std::size_t i = 0; i < list.running.size(); ++i) {
    if (i % kPrefetchBatch == 0) PrefetchBatch(list.running, i);
    const Tween& t = list.running[i];
    if (t.finished) continue;
    if (IsGone(t.target) || (t.driven != t.target && IsGone(t.driven))) {
      list.EndRunning(i);
      continue;
    }
    if (!paused) Advance(list, i, time.time);
  }
  list.Release();
}

TweenHandle TweenSystem::Start(Track track, float duration, ObjectId driven) {
  Tween& tween = list_->joining.emplace_back();
  tween.serial = list_->nextSerial++;
  tween.track = std::move(track);
  tween.duration = std::max(0.0f, duration);
  tween.target = driven;
  tween.driven = driven;
  tween.lastTime = world().clock().time;
  return TweenHandle(list_, tween.serial);
}

// ---------------------------------------------------------------------------- getter and setter

TweenHandle TweenSystem::FloatTo(std::function<float()> get, std::function<void(float)> set,
                                 float end, float duration) {
  return Start(Accessor(std::move(get), std::move(set), end, &MixLinear<float>), duration, {});
}

TweenHandle TweenSystem::DrivenFloatTo(ObjectId driven, std::function<float()> get,
                                       std::function<void(float)> set, float end,
                                       float duration) {
  if (!Object::Lookup(driven)) return {};
  return Start(Accessor(std::move(get), std::move(set), end, &MixLinear<float>), duration,
               driven);
}

TweenHandle TweenSystem::VectorTo(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                  const Vec3& end, float duration) {
  return Start(Accessor(std::move(get), std::move(set), end, &MixLinear<Vec3>), duration, {});
}

TweenHandle TweenSystem::ColorTo(std::function<Color()> get, std::function<void(Color)> set,
                                 const Color& end, float duration) {
  return Start(Accessor(std::move(get), std::move(set), end, &MixColor), duration, {});
}

TweenHandle TweenSystem::RotationTo(std::function<Quat()> get, std::function<void(Quat)> set,
                                    const Quat& end, float duration) {
  return Start(Accessor(std::move(get), std::move(set), end, &MixShortest), duration, {});
}

// ---------------------------------------------------------------------------- transforms
// The tracks hold the object itself: it is the tween's driven object, which is looked up just
// before every update, and the tween stops at the first update at which it is gone.

TweenHandle TweenSystem::TransformTo(SceneObject& object, VectorPart part, const Vec3& end,
                                     float duration) {
  return Start(TransformVectorTrack{&object, part, {}, end}, duration, object.Id());
}

TweenHandle TweenSystem::MoveTo(SceneObject& object, const Vec3& worldEnd, float duration) {
  return TransformTo(object, VectorPart::Position, worldEnd, duration);
}

TweenHandle TweenSystem::LocalMoveTo(SceneObject& object, const Vec3& localEnd, float duration) {
  return TransformTo(object, VectorPart::LocalPosition, localEnd, duration);
}

TweenHandle TweenSystem::ScaleTo(SceneObject& object, const Vec3& localEnd, float duration) {
  return TransformTo(object, VectorPart::LocalScale, localEnd, duration);
}

TweenHandle TweenSystem::ScaleBy(SceneObject& object, const Vec3& factor, float secondsPerUnit) {
  const Vec3 present = object.transform().LocalScale();
  const Vec3 end = present * factor;
  return ScaleTo(object, end, glm::length(end - present) * secondsPerUnit);
}

TweenHandle TweenSystem::RotateTo(SceneObject& object, const Vec3& worldEulerEnd, float duration,
                                  RotateMode mode) {
  return TransformRotateTo(object, false, worldEulerEnd, duration, mode);
}

TweenHandle TweenSystem::LocalRotateTo(SceneObject& object, const Vec3& localEulerEnd,
                                       float duration, RotateMode mode) {
  return TransformRotateTo(object, true, localEulerEnd, duration, mode);
}

TweenHandle TweenSystem::TransformRotateTo(SceneObject& object, bool local, const Vec3& eulerEnd,
                                           float duration, RotateMode mode) {
  if (mode == RotateMode::Euler)
    return TransformTo(object, local ? VectorPart::LocalEulerAngles : VectorPart::EulerAngles,
                       eulerEnd, duration);
  const RotationPart part = local ? RotationPart::LocalRotation : RotationPart::Rotation;
  return Start(TransformRotationTrack{&object, part, {}, {}, QuatFromEuler(eulerEnd)}, duration,
               object.Id());
}

TweenHandle TweenSystem::LookAt(SceneObject& object, const Vec3& worldPoint, float duration) {
  return Start(TransformRotationTrack{&object, RotationPart::LookAt, worldPoint, {}, {}},
               duration, object.Id());
}

// ---------------------------------------------------------------------------- stopping

template <class Predicate>
int TweenSystem::KillWhere(Predicate matches) {
  int stopped = 0;
  for (std::size_t i = 0; i < list_->running.size(); ++i) {
    const Tween& t = list_->running[i];
    if (t.finished || !matches(t)) continue;
    list_->EndRunning(i);
    ++stopped;
  }
  for (Tween& t : list_->joining)
    if (!t.finished && matches(t)) {
      t.finished = true;
      ++stopped;
    }
  return stopped;
}

int TweenSystem::KillById(const Object* id) {
  // Null stops nothing, not even the tweens that carry no identity.
  if (!id) return 0;
  return KillWhere([key = id->Id()](const Tween& t) { return t.id == key; });
}

int TweenSystem::KillByTarget(const Object* target) {
  if (!target) return 0;
  // Compares the target and not the driven object: a MoveTo tween given another target is no
  // longer found under the object it moves.
  return KillWhere([key = target->Id()](const Tween& t) { return t.target == key; });
}

std::size_t TweenSystem::ActiveCount() const {
  const auto live = [](const std::vector<Tween>& tweens) {
    return static_cast<std::size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const Tween& t) { return !t.finished; }));
  };
  return live(list_->running) + live(list_->joining);
}

}  // namespace gloam
