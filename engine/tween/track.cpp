#include "engine/tween/track.h"

#include "engine/core/scene_object.h"

namespace gloam {

void TransformVectorTrack::Begin() {
  const Transform& t = object->transform();
  switch (part) {
    case VectorPart::Position:
      start = t.Position();
      return;
    case VectorPart::LocalPosition:
      start = t.LocalPosition();
      return;
    case VectorPart::LocalScale:
      start = t.LocalScale();
      return;
    case VectorPart::EulerAngles:
      start = t.EulerAngles();
      return;
    case VectorPart::LocalEulerAngles:
      start = t.LocalEulerAngles();
      return;
  }
}

void TransformVectorTrack::Write(const Vec3& value) const {
  Transform& t = object->transform();
  switch (part) {
    case VectorPart::Position:
      t.SetPosition(value);
      return;
    case VectorPart::LocalPosition:
      t.SetLocalPosition(value);
      return;
    case VectorPart::LocalScale:
      t.SetLocalScale(value);
      return;
    case VectorPart::EulerAngles:
      t.SetEulerAngles(value);
      return;
    case VectorPart::LocalEulerAngles:
      t.SetLocalEulerAngles(value);
      return;
  }
}

void TransformRotationTrack::Begin() {
  const Transform& t = object->transform();
  if (part == RotationPart::LocalRotation) {
    start = t.LocalRotation();
    return;
  }
  start = t.Rotation();
  if (part != RotationPart::LookAt) return;
  const Vec3 toPoint = lookAtPoint - t.Position();
  // Standing on the point gives no direction to face: keep the rotation as it is.
  end = glm::dot(toPoint, toPoint) < 1e-12f ? t.Rotation() : LookRotation(toPoint, kUp);
}

void TransformRotationTrack::Write(const Quat& value) const {
  Transform& t = object->transform();
  if (part == RotationPart::LocalRotation)
    t.SetLocalRotation(value);
  else
    t.SetRotation(value);
}

}  // namespace gloam
