/*
 * Derives world poses from local ones on demand by recursing up the parents. Poses are stored in
 * local form alone, so moving a parent leaves its children's values untouched. The setters turn a
 * world value into a local one and end in MarkChanged, which stamps the subtree with a new
 * revision.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gloam {

namespace {
std::uint64_t lastRevision = 0;
}  // namespace

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = owner_.Parent();
  return parent ? &parent->transform() : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* p = ParentTransform();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
  const Transform* p = ParentTransform();
  return p ? glm::normalize(p->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = ParentTransform();
  // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as 2.
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  MarkChanged();
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = ParentTransform();
  // Solves parent * local = world for the local rotation.
  localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
  MarkChanged();
}

Vec3 Transform::LossyScale() const {
  const Transform* p = ParentTransform();
  return p ? p->LossyScale() * localScale_ : localScale_;
}

Mat4 Transform::LocalMatrix() const {
  // A point is scaled first, then rotated, then moved.
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorld() const {
  const Transform* p = ParentTransform();
  return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 direction = worldTarget - Position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::MarkChanged() {
  revision_ = worldRevision_ = ++lastRevision;
  owner_.NoteChanged();
  // The newest revision is larger than any other, so it is the largest up every chain below.
  owner_.VisitDescendants([this](SceneObject& o) {
    // Descendants keep their own revision_, since their local pose is unchanged.
    o.transform().worldRevision_ = revision_;
    o.NoteChanged();
  });
}

}  // namespace gloam
