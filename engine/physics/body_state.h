#pragma once
// The physics module's record of one rigid body in the Bullet world (module-internal).

#include "engine/core/math.h"
#include "engine/physics/proxy_tag.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace gloam {

class Collider;

struct BodyState {
  std::unique_ptr<btRigidBody> body;
  // The carried colliders' shapes, at their centers; a body without any uses `empty`, since
  // Bullet gives an empty compound no usable bounds.
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<Collider*> carried;
  ProxyTag tag;
  Vec3 scale{1, 1, 1};
  int layer = 0;
  std::uint64_t revision = 0;  // the world revision of the transform Bullet last saw
  // Awake at the last write-back: a body still moves in the step in which it falls asleep.
  bool awake = true;
  // Forces and torques added since the last simulation step; they act over the next one alone.
  Vec3 pendingForce{0, 0, 0};
  Vec3 pendingTorque{0, 0, 0};
  // The pose at the start of the last simulation step: drawing shows a pose between it and the
  // present one, at the frame's own time.
  btTransform previousPose = btTransform::getIdentity();
};

}  // namespace gloam
