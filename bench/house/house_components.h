#pragma once
// The actors of house-bench as ordinary components, placed by the level file
// bench/house/houseBench.json (see make_scene.py):
//   HouseWalker   walks the player's loop of waypoints with its character mover and turns the
//                 camera pivot smoothly towards where it walks
//   HouseAgent    re-paths to its target on the navmesh every 30 frames (agent i on frames where
//                 tick % 30 == i) and walks the path with its character mover
//   HouseTrigger  on the player's entry restarts a one-second tween of its own value
//   HouseTweener  moves its object from a to b and back, for ever, halfPeriod seconds each way
//   HouseProbe    late in each frame casts a ray (10 m, level and agents) and a sphere sweep
//                 (radius 0.1, 40 m, agents only) along the camera pivot's forward
//   HouseHud      writes the frame number and the player's place into two texts every frame
// What they do is counted in HouseCounters.

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/tween.h"
#include "engine/ui.h"

#include <cstdint>
#include <vector>

namespace gloam::house {

struct HouseCounters {
  int triggerEntries = 0, triggerExits = 0, triggerTweensCompleted = 0;
  int pathsComputed = 0, emptyPaths = 0, rayHits = 0, sweepHits = 0;
  int waypointsReached = 0;
};
// The run's counters; the benchmark resets them after its warm-up frame.
HouseCounters& Counters();

// Gravity, and the horizontal distance under which a point counts as reached.
constexpr float kGravity = 9.81f;
constexpr float kReached = 0.3f;

class HouseWalker : public Component {
  GLOAM_CLASS(HouseWalker)
 public:
  std::vector<Vec3> waypoints;  // in the parent's coordinates; it starts at the first
  float speed = 2;
  float turnRate = 6;  // the share of the remaining turn taken per second
  Ref<SceneObject> pivot;

  void OnFrame() override;

 private:
  std::size_t next_ = 1;
  Vec3 velocity_{0, 0, 0};
};

class HouseAgent : public Component {
  GLOAM_CLASS(HouseAgent)
 public:
  int index = 0;
  float speed = 1.5f;
  Ref<SceneObject> target;

  void OnFrame() override;
  float Travelled() const { return travelled_; }

 private:
  std::uint64_t tick_ = 0;
  std::vector<Vec3> path_;
  std::size_t next_ = 0;
  float verticalSpeed_ = 0;
  float travelled_ = 0;
};

class HouseTrigger : public Component {
  GLOAM_CLASS(HouseTrigger)
 public:
  float value = 0;

  void OnEnter(Collider& other) override;
  void OnLeave(Collider& other) override;
};

class HouseTweener : public Component {
  GLOAM_CLASS(HouseTweener)
 public:
  Vec3 a{0, 0, 0}, b{0, 0, 0};  // in the parent's coordinates
  float halfPeriod = 1;

  void OnFirstFrame() override;
  bool Moving() const { return leg_.IsActive(); }

 private:
  void Leg(bool towardsB);
  TweenHandle leg_;
};

class HouseProbe : public Component {
  GLOAM_CLASS(HouseProbe)
 public:
  Ref<SceneObject> pivot;
  void OnLateFrame() override;
};

class HouseHud : public Component {
  GLOAM_CLASS(HouseHud)
 public:
  Ref<SceneObject> player;
  Ref<SceneObject> pivot;
  Ref<Text> frameText;
  Ref<Text> placeText;
  void OnLateFrame() override;
};

}  // namespace gloam::house
