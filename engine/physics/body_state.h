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
  // Forces waiting for the next simulation steps, as impulses (force times frame time).
  Vec3 pendingImpulse{0, 0, 0};
  Vec3 pendingAngularImpulse{0, 0, 0};
};

}  // namespace gloam
