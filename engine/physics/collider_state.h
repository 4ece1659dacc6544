#pragma once
// The physics module's record of one collider in the Bullet world (module-internal).

#include "engine/core/math.h"
#include "engine/physics/proxy_tag.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace gloam {

class RigidBody;
struct NearbyObjects;

struct ColliderState {
  ColliderState();
  ~ColliderState();

  std::unique_ptr<btCollisionShape> shape;        // sized for `scale`; null when none could be made
  std::unique_ptr<btCollisionObject> standalone;  // its own Bullet object, unless a body carries it
  RigidBody* body = nullptr;                      // the body whose compound holds `shape`
  ProxyTag tag;
  bool mover = false;  // the character mover's capsule: never carried, always upright
  Vec3 scale{1, 1, 1};
  int layer = 0;
  std::uint64_t revision = 0;  // the world revision of the transform Bullet last saw
  std::uint64_t order = 0;     // when it joined: trigger reports come in this order
  std::size_t slot = 0;        // its place in the scene's list of colliders
  // A mover's: the still colliders around it, and the scene's still revision when gathered.
  std::unique_ptr<NearbyObjects> nearby;
  std::uint64_t nearbyRevision = 0;
};

}  // namespace gloam
