#pragma once
// A scripted push: when the player enters its volume, the rigid body of its own object gets the
// force power × (target − source), applied once at the world point `source`, now or after
// `delay`. It has no tap target and no exit step; it fires once and its volume goes at once.

#include <string>
#include <vector>

#include "engine/core.h"

namespace gloam::game {

class PhysicsEvent : public Component {
  GLOAM_CLASS(PhysicsEvent)
 public:
  float power = 1;
  Vec3 target{0, 0, 0};  // world positions
  Vec3 source{0, 0, 0};
  float delay = 0;
  bool triggered = false;
  std::vector<std::string> finishReqs;

  void OnEnter(Collider& other) override;
  void PlayAnimation();
};

}  // namespace gloam::game
