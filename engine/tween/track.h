#pragma once
// What a tween moves: a value read when the tween begins to run and written on every update.
// Tracks are held by value in the tween, so the common ones (transforms) need no getter and
// setter of their own; values reached through a caller's getter and setter keep those two.

#include "engine/core/math.h"

#include <functional>
#include <variant>

namespace gloam {

class SceneObject;

// A value of type T reached through a caller's getter and setter.
template <class T>
struct AccessorTrack {
  using Mix = T (*)(const T& from, const T& to, float share);

  std::function<T()> get;
  std::function<void(T)> set;
  Mix mix = nullptr;
  T start{};
  T end{};

  void Begin() { start = get(); }
  void Apply(float eased) { set(mix(start, end, eased)); }
  void Finish() { set(end); }
};

// The parts of a transform that tween as three numbers, each on its own.
enum class VectorPart { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };

struct TransformVectorTrack {
  SceneObject* object = nullptr;
  VectorPart part = VectorPart::Position;
  Vec3 start{};
  Vec3 end{};

  void Begin();
  void Apply(float eased) { Write(start + (end - start) * eased); }
  void Finish() { Write(end); }
  void Write(const Vec3& value) const;
};

// Rotations of a transform, the shortest way. LookAt settles its end rotation when it begins.
enum class RotationPart { Rotation, LocalRotation, LookAt };

struct TransformRotationTrack {
  SceneObject* object = nullptr;
  RotationPart part = RotationPart::Rotation;
  Vec3 lookAtPoint{};
  Quat start{};
  Quat end{};

  void Begin();
  void Apply(float eased) { Write(glm::slerp(start, end, eased)); }
  void Finish() { Write(end); }
  void Write(const Quat& value) const;
};

using Track = std::variant<TransformVectorTrack, TransformRotationTrack, AccessorTrack<float>,
                           AccessorTrack<Vec3>, AccessorTrack<Color>, AccessorTrack<Quat>>;

}  // namespace gloam
