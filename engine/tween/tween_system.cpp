#include "engine/tween/tween_system.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/track.h"
#include "engine/tween/tween_list.h"

#include <algorithm>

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

Quat MixShortest(const Quat& from, const Quat& to, float share) {
  return glm::slerp(from, to, share);
}

template <class T>
std::function<T()> Fixed(const T& value) {
  return [value] { return value; };
}

bool IsGone(ObjectId id) { return id.generation != 0 && Object::Lookup(id) == nullptr; }

// Moves one live tween on by the scaled time since it last moved.
void Advance(Tween& t, double now) {
  double passed = now - t.lastTime;
  t.lastTime = now;
  if (!t.started) {
    t.waited += passed;
    if (t.waited + kTimeEpsilon < t.delay) return;
    passed = std::max(0.0, t.waited - t.delay);
    t.started = true;
    t.track->Begin();
  }
  t.elapsed += passed;
  if (t.elapsed + kTimeEpsilon >= t.duration) {
    // Marked first: from here on the tween counts as done, and stopping it cannot cut the
    // completion in half.
    t.finished = true;
    t.track->Finish();
    if (t.onUpdate) t.onUpdate();
    if (t.onComplete) t.onComplete();
    return;
  }
  const float progress = static_cast<float>(t.elapsed / t.duration);
  t.track->Apply(EaseValue(t.ease, progress));
  if (t.onUpdate) t.onUpdate();
}

}  // namespace

TweenSystem::TweenSystem(World& world) : System(world), list_(std::make_shared<TweenList>()) {}

void TweenSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const Time& time = world().time();
  const bool paused = time.deltaTime <= 0;
  // Tweens that actions below create join after this count: they first move next frame. The
  // list may grow meanwhile, but each tween stays where it is on the heap.
  const std::size_t count = list_->tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = *list_->tweens[i];
    if (t.finished) continue;
    if (IsGone(t.target) || (t.driven != t.target && IsGone(t.driven))) {
      t.finished = true;
      continue;
    }
    if (!paused) Advance(t, time.time);
  }
  std::erase_if(list_->tweens, [](const std::unique_ptr<Tween>& t) { return t->finished; });
}

TweenHandle TweenSystem::Start(std::unique_ptr<Track> track, float duration, ObjectId driven) {
  auto tween = std::make_unique<Tween>();
  tween->serial = list_->nextSerial++;
  tween->track = std::move(track);
  tween->duration = std::max(0.0f, duration);
  tween->target = driven;
  tween->driven = driven;
  tween->lastTime = world().time().time;
  const std::uint64_t serial = tween->serial;
  list_->tweens.push_back(std::move(tween));
  return TweenHandle(list_, serial);
}

// ---------------------------------------------------------------------------- getter and setter

TweenHandle TweenSystem::FloatTo(std::function<float()> get, std::function<void(float)> set,
                                 float end, float duration) {
  return Start(std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), Fixed(end),
                                                   &MixLinear<float>),
               duration, {});
}

TweenHandle TweenSystem::DrivenFloatTo(ObjectId driven, std::function<float()> get,
                                       std::function<void(float)> set, float end,
                                       float duration) {
  if (!Object::Lookup(driven)) return {};
  return Start(std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), Fixed(end),
                                                   &MixLinear<float>),
               duration, driven);
}

TweenHandle TweenSystem::VectorTo(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                  const Vec3& end, float duration) {
  return Start(std::make_unique<ValueTrack<Vec3>>(std::move(get), std::move(set), Fixed(end),
                                                  &MixLinear<Vec3>),
               duration, {});
}

TweenHandle TweenSystem::ColorTo(std::function<Color()> get, std::function<void(Color)> set,
                                 const Color& end, float duration) {
  return Start(std::make_unique<ValueTrack<Color>>(std::move(get), std::move(set), Fixed(end),
                                                   &MixColor),
               duration, {});
}

TweenHandle TweenSystem::RotationTo(std::function<Quat()> get, std::function<void(Quat)> set,
                                    const Quat& end, float duration) {
  return Start(std::make_unique<ValueTrack<Quat>>(std::move(get), std::move(set), Fixed(end),
                                                  &MixShortest),
               duration, {});
}

// ---------------------------------------------------------------------------- transforms
// The lambdas hold the object itself: it is the tween's driven object, which is looked up just
// before every update, and the tween stops at the first update at which it is gone.

TweenHandle TweenSystem::MoveTo(SceneObject& object, const Vec3& worldEnd, float duration) {
  SceneObject* const o = &object;
  return Start(std::make_unique<ValueTrack<Vec3>>(
                   [o] { return o->transform().Position(); },
                   [o](Vec3 p) { o->transform().SetPosition(p); }, Fixed(worldEnd),
                   &MixLinear<Vec3>),
               duration, object.Id());
}

TweenHandle TweenSystem::LocalMoveTo(SceneObject& object, const Vec3& localEnd, float duration) {
  SceneObject* const o = &object;
  return Start(std::make_unique<ValueTrack<Vec3>>(
                   [o] { return o->transform().LocalPosition(); },
                   [o](Vec3 p) { o->transform().SetLocalPosition(p); }, Fixed(localEnd),
                   &MixLinear<Vec3>),
               duration, object.Id());
}

TweenHandle TweenSystem::ScaleTo(SceneObject& object, const Vec3& localEnd, float duration) {
  SceneObject* const o = &object;
  return Start(std::make_unique<ValueTrack<Vec3>>(
                   [o] { return o->transform().LocalScale(); },
                   [o](Vec3 s) { o->transform().SetLocalScale(s); }, Fixed(localEnd),
                   &MixLinear<Vec3>),
               duration, object.Id());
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
  SceneObject* const o = &object;
  std::unique_ptr<Track> track;
  if (mode == RotateMode::Euler) {
    auto get = [o, local] {
      return local ? o->transform().LocalEulerAngles() : o->transform().EulerAngles();
    };
    auto set = [o, local](Vec3 e) {
      if (local)
        o->transform().SetLocalEulerAngles(e);
      else
        o->transform().SetEulerAngles(e);
    };
    track = std::make_unique<ValueTrack<Vec3>>(get, set, Fixed(eulerEnd), &MixLinear<Vec3>);
  } else {
    auto get = [o, local] {
      return local ? o->transform().LocalRotation() : o->transform().Rotation();
    };
    auto set = [o, local](Quat r) {
      if (local)
        o->transform().SetLocalRotation(r);
      else
        o->transform().SetRotation(r);
    };
    track = std::make_unique<ValueTrack<Quat>>(get, set, Fixed(QuatFromEuler(eulerEnd)),
                                               &MixShortest);
  }
  return Start(std::move(track), duration, object.Id());
}

TweenHandle TweenSystem::LookAt(SceneObject& object, const Vec3& worldPoint, float duration) {
  SceneObject* const o = &object;
  auto facing = [o, worldPoint] {
    const Transform& t = o->transform();
    const Vec3 toPoint = worldPoint - t.Position();
    // Standing on the point gives no direction to face: keep the rotation as it is.
    if (glm::dot(toPoint, toPoint) < 1e-12f) return t.Rotation();
    return LookRotation(toPoint, kUp);
  };
  return Start(std::make_unique<ValueTrack<Quat>>(
                   [o] { return o->transform().Rotation(); },
                   [o](Quat r) { o->transform().SetRotation(r); }, facing, &MixShortest),
               duration, object.Id());
}

// ---------------------------------------------------------------------------- stopping

template <class Predicate>
int TweenSystem::KillWhere(Predicate matches) {
  int stopped = 0;
  for (const auto& t : list_->tweens)
    if (!t->finished && matches(*t)) {
      t->finished = true;
      ++stopped;
    }
  return stopped;
}

int TweenSystem::KillById(const Object* id) {
  if (!id) return 0;
  return KillWhere([key = id->Id()](const Tween& t) { return t.id == key; });
}

int TweenSystem::KillByTarget(const Object* target) {
  if (!target) return 0;
  return KillWhere([key = target->Id()](const Tween& t) { return t.target == key; });
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(
      list_->tweens.begin(), list_->tweens.end(),
      [](const std::unique_ptr<Tween>& t) { return !t->finished; }));
}

}  // namespace gloam
