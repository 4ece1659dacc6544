#pragma once
// The tween library of a World: it owns every tween from its creation until it completes or is
// stopped, and advances them once a frame in the tween step, after the delayed calls that are due.
//
// Timing. A tween's clock starts when it is made: it waits out its start delay in scaled time,
// then reads its start value through the getter and runs for its duration. A tween made before
// the tween step of a frame gets its first update in that step, with no time passed yet; one made
// during the tween step (in an update or completion action) or after it gets its first update in
// the next frame's step. At a time scale of 0 nothing waits, starts, moves or completes. A tween
// of duration 0 completes on its first update.
//
// Each update writes the eased value and then runs the update action. Completion writes the exact
// end value, runs the update action once more and then the completion action. A tween stops
// silently, without writing, before any update at which its target, or the object whose transform
// or camera it drives, is gone; so getters and setters never reach a removed object.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/tween/track.h"
#include "engine/tween/tween_handle.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace gloam {

class SceneObject;
struct TweenList;

enum class RotateMode {
  Shortest,  // slerp between the two rotations, never more than half a turn
  Euler,     // each Euler angle from its start value to its end value, so 0 to 720 is two turns
};

// Anything with a field of view in degrees: the camera component, or a stand-in.
template <class T>
concept FieldOfViewHolder = requires(T& camera, float degrees) {
  { std::as_const(camera).FieldOfView() } -> std::convertible_to<float>;
  camera.SetFieldOfView(degrees);
};

class TweenSystem final : public System {
 public:
  explicit TweenSystem(World& world);
  void Step(FramePhase phase) override;

  // ---- values reached through a getter and a setter
  TweenHandle FloatTo(std::function<float()> get, std::function<void(float)> set, float end,
                      float duration);
  TweenHandle VectorTo(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& end,
                       float duration);
  TweenHandle ColorTo(std::function<Color()> get, std::function<void(Color)> set,
                      const Color& end, float duration);
  // Takes the shortest way.
  TweenHandle RotationTo(std::function<Quat()> get, std::function<void(Quat)> set,
                         const Quat& end, float duration);

  // ---- an object's transform; the object is the tween's target unless another one is set
  TweenHandle MoveTo(SceneObject& object, const Vec3& worldEnd, float duration);
  TweenHandle LocalMoveTo(SceneObject& object, const Vec3& localEnd, float duration);
  // The end rotation as Euler angles in degrees.
  TweenHandle RotateTo(SceneObject& object, const Vec3& worldEulerEnd, float duration,
                       RotateMode mode = RotateMode::Shortest);
  TweenHandle LocalRotateTo(SceneObject& object, const Vec3& localEulerEnd, float duration,
                            RotateMode mode = RotateMode::Shortest);
  TweenHandle ScaleTo(SceneObject& object, const Vec3& localEnd, float duration);
  // Multiplies the local scale, axis by axis, by `factor`. The end scale and the duration are
  // settled now, from the present scale: the duration is `secondsPerUnit` times the length of the
  // change, so a bigger change takes longer and no change completes at once.
  TweenHandle ScaleBy(SceneObject& object, const Vec3& factor, float secondsPerUnit);
  // Turns the world rotation, the shortest way, until the forward axis faces `worldPoint`, with
  // the world up direction as up. The end rotation is settled when the tween begins to run.
  TweenHandle LookAt(SceneObject& object, const Vec3& worldPoint, float duration);

  // ---- a camera's field of view; the camera is the target unless another one is set. An empty
  // reference starts nothing and gives an inactive handle.
  template <FieldOfViewHolder Camera>
  TweenHandle FieldOfViewTo(Ref<Camera> camera, float end, float duration) {
    return DrivenFloatTo(
        camera.Id(), [camera] { return static_cast<float>(camera->FieldOfView()); },
        [camera](float degrees) { camera->SetFieldOfView(degrees); }, end, duration);
  }

  // ---- stopping: the tweens stay where they are and do not complete. Safe to call from update
  // and completion actions. Each returns how many running or still-waiting tweens it stopped.
  int KillById(const Object* id);
  int KillByTarget(const Object* target);

  // Tweens that are running or waiting out their start delay.
  std::size_t ActiveCount() const;

 private:
  // `driven` is the object the getter and setter reach into, if any; it is also the target.
  TweenHandle Start(Track track, float duration, ObjectId driven);
  // Starts nothing when `driven` is already gone.
  TweenHandle DrivenFloatTo(ObjectId driven, std::function<float()> get,
                            std::function<void(float)> set, float end, float duration);
  TweenHandle TransformTo(SceneObject& object, VectorPart part, const Vec3& end, float duration);
  TweenHandle TransformRotateTo(SceneObject& object, bool local, const Vec3& eulerEnd,
                                float duration, RotateMode mode);
  template <class Predicate>
  int KillWhere(Predicate matches);

  std::shared_ptr<TweenList> list_;
};

}  // namespace gloam
