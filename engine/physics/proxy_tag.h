#pragma once
// What the engine reads back from a Bullet collision object of ours: the user pointer of each one
// is its ProxyTag. The broadphase filter, the queries and the trigger pass decide from it.

class btBroadphaseProxy;
class btCollisionObject;
class btCollisionObjectWrapper;

namespace gloam {

class Collider;
class SceneObject;

struct ProxyTag {
  SceneObject* object = nullptr;  // its layer filters the proxy
  bool trigger = false;
  bool moves = false;    // a rigid body, anything carried below one, or the character mover
  bool dynamic = false;  // a simulated rigid body
};

const ProxyTag& TagOf(const btCollisionObject& object);
const ProxyTag& TagOf(const btBroadphaseProxy& proxy);

// The collider that a hit on `object` found. For a rigid body, `childIndex` is the compound
// child that was hit (Bullet reports it as the triangle index of a part -1); others ignore it.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);
// The collider behind one side of a contact.
Collider* ColliderOf(const btCollisionObjectWrapper& side);

}  // namespace gloam
