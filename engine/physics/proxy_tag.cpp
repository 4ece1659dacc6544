#include "engine/physics/proxy_tag.h"

#include <btBulletDynamicsCommon.h>

namespace gloam {

const ProxyTag& TagOf(const btCollisionObject& object) {
  return *static_cast<const ProxyTag*>(object.getUserPointer());
}

const ProxyTag& TagOf(const btBroadphaseProxy& proxy) {
  return TagOf(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
}

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
    shape = compound.getChildShape(childIndex);
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

Collider* ColliderOf(const btCollisionObjectWrapper& side) {
  // A body's compound child comes with its own shape; a mesh triangle comes as a temporary
  // triangle shape of the mesh's object.
  if (auto* own = static_cast<Collider*>(side.getCollisionShape()->getUserPointer())) return own;
  const btCollisionShape* root = side.getCollisionObject()->getCollisionShape();
  return root->isCompound() ? nullptr : static_cast<Collider*>(root->getUserPointer());
}

}  // namespace gloam
