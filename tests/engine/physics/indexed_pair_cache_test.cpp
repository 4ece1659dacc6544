#include "engine/physics/indexed_pair_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace gloam {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// One broadphase and the proxies in it, by the order they joined.
struct Broadphase {
  explicit Broadphase(btOverlappingPairCache* cache) : phase(cache) {}

  void Add(const btVector3& min, const btVector3& max) {
    proxies.push_back(phase.createProxy(min, max, BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, nullptr));
  }
  void Remove(std::size_t i) {
    phase.destroyProxy(proxies[i], nullptr);
    proxies.erase(proxies.begin() + static_cast<std::ptrdiff_t>(i));
  }
  Pairs Listed() {
    Pairs out;
    const btBroadphasePairArray& array = phase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i)
      out.emplace_back(array[i].m_pProxy0->m_uniqueId, array[i].m_pProxy1->m_uniqueId);
    return out;
  }

  btDbvtBroadphase phase;
  std::vector<btBroadphaseProxy*> proxies;
};

// A pile of boxes that overlap many others, built, moved about and taken apart the same way in a
// broadphase with Bullet's own pair cache and in one with the indexed cache: the pairs are the
// same, in the same order, after every step.
TEST(IndexedPairCache, KeepsThePairsInBulletsOrderAsBoxesMoveAndLeave) {
  IndexedPairCache indexed;
  Broadphase ours(&indexed), bullets(nullptr);
  std::mt19937 random(3);
  std::uniform_real_distribution<btScalar> place(0, 4);
  auto box = [&] {
    const btVector3 min(place(random), place(random), place(random));
    return std::pair{min, min + btVector3(1, 1, 1)};
  };
  for (int i = 0; i < 120; ++i) {
    const auto [min, max] = box();
    ours.Add(min, max);
    bullets.Add(min, max);
  }
  ASSERT_GT(bullets.Listed().size(), 500u) << "the boxes overlap many others";
  ASSERT_EQ(ours.Listed(), bullets.Listed());

  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < ours.proxies.size(); i += 3) {
      const auto [min, max] = box();
      ours.phase.setAabb(ours.proxies[i], min, max, nullptr);
      bullets.phase.setAabb(bullets.proxies[i], min, max, nullptr);
    }
    ours.phase.calculateOverlappingPairs(nullptr);  // drops pairs whose boxes parted
    bullets.phase.calculateOverlappingPairs(nullptr);
    ASSERT_EQ(ours.Listed(), bullets.Listed()) << "after moving, round " << round;
  }
  while (!ours.proxies.empty()) {
    const std::size_t i = random() % ours.proxies.size();
    ours.Remove(i);
    bullets.Remove(i);
    ASSERT_EQ(ours.Listed(), bullets.Listed()) << ours.proxies.size() << " boxes left";
  }
}

}  // namespace
}  // namespace gloam
