#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.

#include "engine/core/math.h"

#include <cstdint>

namespace gloam {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkChanged();
  }
  void SetLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    MarkChanged();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkChanged();
  }
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  // The product of the scales up the hierarchy (exact without rotated, non-uniform parents).
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
  }

  // Turns the forward axis towards a world point.
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

  // Lets modules that mirror world poses (physics) skip objects that did not move, without
  // recomputing matrices. Every change of the local pose, and every new parent, takes the next
  // number of one counter shared by all transforms; so the largest revision up the parent chain
  // (WorldRevision) changes whenever the world pose may have changed. That largest one is kept
  // up to date on the way down when a revision is taken, so reading it walks no parents; on the
  // way, the objects that physics follows are listed as changed (SceneObject::SetFollowed).
  std::uint64_t Revision() const { return revision_; }
  std::uint64_t WorldRevision() const { return worldRevision_; }
  void MarkChanged();

 private:
  const Transform* ParentTransform() const;
  SceneObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t revision_ = 0;
  std::uint64_t worldRevision_ = 0;
};

}  // namespace gloam
