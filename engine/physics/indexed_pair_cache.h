#pragma once
// The broadphase's pair cache, with each proxy's partners kept beside it (module-internal).
// Bullet's own cache looks through every pair in the world whenever one proxy leaves, so that
// clearing a scene of many overlapping colliders took time growing with the square of their
// number; this one visits the leaving proxy's own pairs, in the order Bullet's scan would meet
// them, so that the pairs left behind keep the order Bullet would have given them.

#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <vector>

namespace gloam {

class IndexedPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                              btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override;

 private:
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

  std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace gloam
