#pragma once
// The level's fear event: when fear is full it sends one of its hidden hauntings after the
// player. A haunting qualifies when it is on the player's floor (within 3 m of height), cannot
// see the player (the ray from half a metre above it to the player ends on something solid
// that is not the player; trigger volumes do not hide),
// can walk to the player (a complete path on the navmesh) and is neither near (5 m or less) nor
// far (30 m or more); one of those is chosen at random, activated and started.

#include <vector>

#include "engine/core.h"

namespace gloam::game {

class FearEvent : public Component {
  GLOAM_CLASS(FearEvent)
 public:
  static constexpr float kSameFloor = 3.0f;
  static constexpr float kEyeHeight = 0.5f;
  static constexpr float kNearest = 5.0f;
  static constexpr float kFarthest = 30.0f;

  static Ref<FearEvent> instance;

  std::vector<Ref<SceneObject>> haunts;  // each carries a Haunting and a NavAgent
  bool triggered = false;                // a haunting it sent is out

  void OnFirstFrame() override;

  // Sends a haunting that qualifies; false, with nothing changed, when none does.
  bool DoEvent();
  static void PlayEvent();
  void TestEvent();

 private:
  bool Qualifies(SceneObject& haunt, const Vec3& player) const;
};

}  // namespace gloam::game
