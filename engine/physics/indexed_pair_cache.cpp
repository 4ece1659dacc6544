/*
 * Mirrors the pairs of Bullet's hashed cache in partners_, each pair listed under both of its
 * proxies. Adding and removing touch the lists only when the base class's pair count has changed,
 * and the two per-proxy calls read the lists to find their pairs.
 */
#include "engine/physics/indexed_pair_cache.h"

#include <set>

namespace gloam {

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  // Adding a pair that already exists returns the old one and leaves the count alone; linking it
  // again would list a partner twice.
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (getNumOverlappingPairs() > before) {
    partners_[a].push_back(b);
    partners_[b].push_back(a);
  }
  return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                              btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() < before) {
    Unlink(a, b);
    Unlink(b, a);
  }
  return info;
}

void IndexedPairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const auto it = partners_.find(a);
  if (it == partners_.end()) return;
  std::erase(it->second, b);
  if (it->second.empty()) partners_.erase(it);
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  for (btBroadphaseProxy* other : it->second)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                             btDispatcher* dispatcher) {
  const auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Bullet's scan removes, again and again, the proxy's pair nearest the front of the list, and
  // each removal moves the last pair into the gap.
  std::set<int> places;
  const btBroadphasePair* front = getOverlappingPairArrayPtr();
  for (btBroadphaseProxy* other : it->second)
    if (const btBroadphasePair* pair = findPair(proxy, other))
      places.insert(static_cast<int>(pair - front));
  // With five pairs and places {1, 4}, removing 1 moves pair 4 into the gap, so 4 is replaced by 1
  // and the next round removes there. The list behind `it` is not read here, since each removal
  // edits it through Unlink and finally erases it.
  while (!places.empty()) {
    const int place = *places.begin();
    places.erase(places.begin());
    const int last = getNumOverlappingPairs() - 1;
    const btBroadphasePair& pair = getOverlappingPairArray()[place];
    removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    if (places.erase(last) > 0) places.insert(place);
  }
}

}  // namespace gloam
