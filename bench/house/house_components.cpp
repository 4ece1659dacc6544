/*
 * Runs the benchmark's actors from the World's frame hooks. The walker and the agents steer in
 * OnFrame and move through Walk, which carries their fall speed from frame to frame. The walker
 * also turns the camera pivot, whose direction the probe and the HUD read in the late hook.
 * Triggers and tweeners only start tweens and go on from their callbacks. What happens is tallied
 * in the one HouseCounters behind Counters().
 */
#include "bench/house/house_components.h"

#include "engine/nav.h"

#include <cmath>
#include <cstdio>

namespace gloam::house {

GLOAM_DESCRIBE(HouseWalker, Component) {
  r.Field("waypoints", &HouseWalker::waypoints);
  r.Field("speed", &HouseWalker::speed);
  r.Field("turnRate", &HouseWalker::turnRate);
  r.Field("pivot", &HouseWalker::pivot);
}
GLOAM_DESCRIBE(HouseAgent, Component) {
  r.Field("index", &HouseAgent::index);
  r.Field("speed", &HouseAgent::speed);
  r.Field("target", &HouseAgent::target);
}
GLOAM_DESCRIBE(HouseTrigger, Component) { r.Field("value", &HouseTrigger::value); }
GLOAM_DESCRIBE(HouseTweener, Component) {
  r.Field("a", &HouseTweener::a);
  r.Field("b", &HouseTweener::b);
  r.Field("halfPeriod", &HouseTweener::halfPeriod);
}
GLOAM_DESCRIBE(HouseProbe, Component) { r.Field("pivot", &HouseProbe::pivot); }
GLOAM_DESCRIBE(HouseHud, Component) {
  r.Field("player", &HouseHud::player);
  r.Field("pivot", &HouseHud::pivot);
  r.Field("frameText", &HouseHud::frameText);
  r.Field("placeText", &HouseHud::placeText);
}

// One static set shared by every actor of every house; assigning {} to the reference resets it in
// place.
HouseCounters& Counters() {
  static HouseCounters counters;
  return counters;
}

namespace {

// Drops the height, so distances and headings are measured along the ground only.
Vec3 Flat(Vec3 v) {
  v.y = 0;
  return v;
}

// Moves with gravity; returns the vertical speed the move leaves.
float Walk(CharacterMover& mover, const Vec3& horizontalVelocity, float verticalSpeed, float dt) {
  // A 1/60 s frame takes off about 0.16 m/s before the move, so even a mover at vertical speed 0
  // is pressed downwards.
  verticalSpeed -= kGravity * dt;
  mover.Move((horizontalVelocity + Vec3{0, verticalSpeed, 0}) * dt);
  return mover.Velocity().y;
}

}  // namespace

void HouseWalker::OnFrame() {
  CharacterMover* mover = object().Get<CharacterMover>();
  if (!mover || waypoints.empty()) return;
  const float dt = world().clock().frameTime;
  // Waypoints are given in the coordinates of the walker's parent (its house).
  const SceneObject* house = object().Parent();
  auto waypoint = [&](std::size_t i) { return house ? house->transform().TransformPoint(waypoints[i]) : waypoints[i]; };
  // next_ starts at 1, so a list with a single waypoint needs the wrap (1 % 1 = 0) to stay in
  // range.
  next_ %= waypoints.size();
  const Vec3 at = transform().Position();
  Vec3 to = Flat(waypoint(next_) - at);
  // At most one waypoint is passed per frame, and `to` is taken anew so that this frame already
  // heads for the next one.
  if (glm::length(to) < kReached) {
    next_ = (next_ + 1) % waypoints.size();
    ++Counters().waypointsReached;
    to = Flat(waypoint(next_) - at);
  }
  // Normalizing a zero vector gives NaN, so a walker exactly on its waypoint heads along +z
  // instead.
  const Vec3 heading = glm::length(to) > 0 ? glm::normalize(to) : Vec3{0, 0, 1};
  velocity_.y = Walk(*mover, heading * speed, velocity_.y, dt);
  if (!pivot) return;
  // The camera turns the shorter way towards the heading, a share of the way each frame.
  Vec3 euler = pivot->transform().LocalEulerAngles();
  const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
  // The remainder lies within -180 to 180: from 170 to a wanted -170 the difference of -340
  // becomes +20.
  const float turn = std::remainder(wanted - euler.y, 360.0f);
  // At turnRate 6 and 1/60 s this is a tenth of the turn; the cap at 1 keeps a long frame from
  // overshooting.
  euler.y += turn * std::min(1.0f, turnRate * dt);
  pivot->transform().SetLocalEulerAngles(euler);
}

void HouseAgent::OnFrame() {
  CharacterMover* mover = object().Get<CharacterMover>();
  if (!mover || !target) return;
  const float dt = world().clock().frameTime;
  const Vec3 at = transform().Position();
  // Differing indices spread the path searches over 30 frames. Index 0 searches on its first tick,
  // and an index outside 0 to 29 never matches.
  if (static_cast<int>(tick_++ % 30) == index) {
    path_ = world().Get<NavSystem>().FindPath(at, target->transform().Position()).corners;
    // Skips the path's first corner. With an empty path next_ is already past the end, so the
    // agent stands still.
    next_ = 1;
    ++Counters().pathsComputed;
    if (path_.empty()) ++Counters().emptyPaths;
  }
  while (next_ < path_.size() && glm::length(Flat(path_[next_] - at)) < kReached) ++next_;
  Vec3 velocity{0, 0, 0};
  // The loop above leaves only a corner at least kReached away, so the length is never zero here.
  if (next_ < path_.size()) velocity = glm::normalize(Flat(path_[next_] - at)) * speed;
  verticalSpeed_ = Walk(*mover, velocity, verticalSpeed_, dt);
  // `at` is from before the move, so this adds the ground really covered, not speed times dt.
  travelled_ += glm::length(Flat(transform().Position() - at));
}

void HouseTrigger::OnEnter(Collider& other) {
  if (!other.object().HasTag("Player")) return;
  ++Counters().triggerEntries;
  TweenSystem& tweens = world().Get<TweenSystem>();
  // A re-entry ends the tween still running under this id, so two never drive `value` at once; the
  // reset below makes the new one start from 0.
  tweens.KillById(this);
  value = 0;
  tweens.FloatTo([this] { return value; }, [this](float v) { value = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetId(this)
      .SetTarget(&object())
      .OnComplete([] { ++Counters().triggerTweensCompleted; });
}

void HouseTrigger::OnLeave(Collider& other) {
  if (other.object().HasTag("Player")) ++Counters().triggerExits;
}

void HouseTweener::OnFirstFrame() {
  // A leg is given only its end point, so the object must stand at a before the first one.
  transform().SetLocalPosition(a);
  Leg(true);
}

// Each leg's completion starts the opposite one, and leg_ takes the new handle so that Moving()
// asks about the current leg.
void HouseTweener::Leg(bool towardsB) {
  leg_ = world().Get<TweenSystem>()
             .LocalMoveTo(object(), towardsB ? b : a, halfPeriod)
             .SetEase(Ease::InOutSine)
             .OnComplete([this, towardsB] { Leg(!towardsB); });
}

void HouseProbe::OnLateFrame() {
  if (!pivot) return;
  const PhysicsSystem& physics = world().Get<PhysicsSystem>();
  const Vec3 origin = pivot->transform().Position(), forward = pivot->transform().Forward();
  // The masks are built once, on the first call that has a pivot. The agents are on the layer
  // called "Water".
  static const std::uint32_t levelAndAgents = layers::Mask({"Default", "Water"});
  static const std::uint32_t agents = layers::Mask({"Water"});
  if (physics.Raycast(origin, forward, 10, levelAndAgents, false)) ++Counters().rayHits;
  if (physics.SphereCast(origin, 0.1f, forward, 40, agents, false)) ++Counters().sweepHits;
}

void HouseHud::OnLateFrame() {
  char line[96];
  if (frameText) {
    std::snprintf(line, sizeof line, "frame %llu",
                  static_cast<unsigned long long>(world().clock().frameCount));
    frameText->text = line;
  }
  if (placeText && player && pivot) {
    const Vec3 p = player->transform().Position();
    // The pivot's angle is in degrees but is printed in radians: 90 shows as 1.571.
    std::snprintf(line, sizeof line, "x %.2f z %.2f yaw %.3f", p.x, p.z,
                  glm::radians(pivot->transform().LocalEulerAngles().y));
    placeText->text = line;
  }
}

}  // namespace gloam::house
