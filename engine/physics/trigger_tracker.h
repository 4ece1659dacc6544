#pragma once
// Trigger enter and exit reports (module-internal). Each update tests the broadphase's trigger
// pairs exactly (contact points at a distance of zero or less: the broadphase itself only knows
// that bounding boxes overlap), compares the touching pairs with the last update's, and reports
// exits first, then entries, in the order the colliders joined the world. A report goes to
// every component of the trigger's object, then to every component of the other collider's
// object, each with the collider on the far side. A collider that leaves the world takes its
// pairs with it unreported.

#include "engine/core/ref.h"

#include <cstdint>
#include <vector>

class btCollisionWorld;

namespace gloam {

class Collider;

class TriggerTracker {
 public:
  void Update(btCollisionWorld& world);
  void Forget(const Collider& collider);

 private:
  struct Pair {
    std::uint64_t triggerOrder;
    std::uint64_t otherOrder;
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool operator<(const Pair& o) const {
      return triggerOrder != o.triggerOrder ? triggerOrder < o.triggerOrder
                                            : otherOrder < o.otherOrder;
    }
    bool operator==(const Pair& o) const {
      return triggerOrder == o.triggerOrder && otherOrder == o.otherOrder;
    }
  };
  static void Report(const std::vector<Pair>& pairs, bool enter);

  std::vector<Pair> touching_;  // sorted
};

}  // namespace gloam
