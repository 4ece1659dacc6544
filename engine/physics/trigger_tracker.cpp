#include "engine/physics/trigger_tracker.h"

#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/proxy_tag.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>

namespace gloam {

namespace {

// Collects the trigger/solid collider pairs of one broadphase pair that really touch. A rigid
// body's side may bring several of its colliders.
class TouchCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;
    Collider* x = ColliderOf(*a);
    Collider* y = ColliderOf(*b);
    if (x && y && x->IsVolume() != y->IsVolume())
      touches.emplace_back(x->IsVolume() ? x : y, x->IsVolume() ? y : x);
    return 0;
  }
  std::vector<std::pair<Collider*, Collider*>> touches;  // trigger, other
};

void Notify(SceneObject& object, Collider& other, bool enter) {
  std::vector<Ref<Component>> receivers;
  for (const auto& c : object.Components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& c : receivers) {
    if (!c) continue;
    if (enter)
      c->OnEnter(other);
    else
      c->OnLeave(other);
  }
}

bool BothInWorld(Collider* a, Collider* b) { return a && b && a->InWorld() && b->InWorld(); }

}  // namespace

void TriggerTracker::Update(btCollisionWorld& world) {
  // Bullet's broadphase adds a pair the moment two boxes come to overlap, so the list is current
  // without a pass of its own here; pairs whose boxes have parted, which it drops in the
  // simulation's pass, fail the exact test below. (A second pass each frame would also file every
  // collider moved this frame with the ones at rest, and its next move would cost a re-insertion
  // and a search of the whole level for new pairs.)
  std::vector<Pair> now;
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!TagOf(*a).trigger && !TagOf(*b).trigger) continue;
    TouchCollector collector;
    world.contactPairTest(a, b, collector);
    for (const auto& [trigger, other] : collector.touches)
      now.push_back({trigger->State()->order, other->State()->order, trigger, other});
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<Pair> exits, entries;
  std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(),
                      std::back_inserter(exits));
  std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(),
                      std::back_inserter(entries));
  touching_ = std::move(now);
  Report(exits, false);
  Report(entries, true);
}

void TriggerTracker::Report(const std::vector<Pair>& pairs, bool enter) {
  // A report may switch colliders off or remove them; what has left the world hears no more.
  for (const Pair& pair : pairs) {
    if (!BothInWorld(pair.trigger.get(), pair.other.get())) continue;
    Notify(pair.trigger->object(), *pair.other, enter);
    if (!BothInWorld(pair.trigger.get(), pair.other.get())) continue;
    Notify(pair.other->object(), *pair.trigger, enter);
  }
}

void TriggerTracker::Forget(const Collider& collider) {
  // Erasing keeps the remaining pairs in order, so touching_ stays sorted.
  std::erase_if(touching_, [&](const Pair& pair) {
    return pair.trigger.Id() == collider.Id() || pair.other.Id() == collider.Id();
  });
}

}  // namespace gloam
