/*
 * Walks an object over the navmesh, one Step per frame. Step puts the agent on the mesh if needed,
 * finds a path when one is due, skips reached corners, then steers: DesiredVelocity gives the
 * goal, acceleration limits the change, and the mesh decides where the move really ends. `at_` is
 * the point on the mesh and `written_` the floor position given to the object; they can differ in
 * height, so path work uses the first and detection of outside moves the second.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/nav/nav_system.h"

namespace gloam {

GLOAM_DESCRIBE(NavAgent, Component) {
  r.Field("speed", &NavAgent::speed);
  r.Field("acceleration", &NavAgent::acceleration);
  r.Field("angularSpeed", &NavAgent::angularSpeed);
  r.Field("stopDistance", &NavAgent::stopDistance);
  r.Field("slowsToStop", &NavAgent::slowsToStop);
  r.Field("radius", &NavAgent::radius);
  r.Field("height", &NavAgent::height);
  r.Property("destination", &NavAgent::Destination, &NavAgent::SetDestination);
  r.ReadOnlyProperty("velocity", &NavAgent::Velocity);
  r.ReadOnlyProperty("remainingDistance", &NavAgent::RemainingDistance);
  r.ReadOnlyProperty("isOnNavMesh", &NavAgent::IsOnNavMesh);
  r.ReadOnlyProperty("hasPath", &NavAgent::HasPath);
  r.Operation("ResetPath", &NavAgent::ResetPath);
}

namespace {
// A corner this close (horizontally) counts as reached.
constexpr float kCornerReach = 0.1f;
// Moving under this speed, the agent keeps its heading.
constexpr float kTurnSpeed = 0.1f;

float Horizontal(const Vec3& v) { return std::hypot(v.x, v.z); }
}  // namespace

void NavAgent::SetDestination(Vec3 destination) {
  // Only the first destination forces a search at the next step. Later ones wait for the interval
  // and distance tests in Step, so setting a target every frame does not search every frame.
  if (!hasDestination_) repathDue_ = true;
  destination_ = destination;
  hasDestination_ = true;
}

// Velocity is kept: without corners DesiredVelocity returns zero, and Step slows the agent down by
// its acceleration.
void NavAgent::ResetPath() {
  hasDestination_ = false;
  path_ = {};
  next_ = 0;
}

float NavAgent::RemainingDistance() const {
  if (next_ >= path_.corners.size()) return 0;
  float rest = glm::distance(at_.position, path_.corners[next_]);
  for (std::size_t i = next_ + 1; i < path_.corners.size(); ++i)
    rest += glm::distance(path_.corners[i - 1], path_.corners[i]);
  return rest;
}

NavPath NavAgent::CalculatePath(const Vec3& target) const {
  return world().Get<NavSystem>().FindPath(transform().Position(), target);
}

void NavAgent::OnActivate() { world().Get<NavSystem>().Add(*this); }

void NavAgent::OnDeactivate() {
  world().Get<NavSystem>().Drop(*this);
  LeaveMesh();
}

// The destination is dropped as well, so a reactivated agent stays put until SetDestination is
// called again.
void NavAgent::LeaveMesh() {
  ResetPath();
  at_ = {};
  velocity_ = {0, 0, 0};
}

// Lands the agent at the mesh point nearest to its object. On failure `at_.poly` is 0, which makes
// Step try again next frame.
bool NavAgent::Place(const NavMesh& mesh) {
  at_ = mesh.Nearest(transform().Position(), NavSystem::kQueryHalfExtents);
  meshGeneration_ = mesh.Generation();
  if (!at_.poly) return false;
  written_ = mesh.Ground(at_);
  transform().SetPosition(written_);
  repathDue_ = true;  // find the path anew from here
  return true;
}

Vec3 NavAgent::DesiredVelocity() const {
  if (next_ >= path_.corners.size()) return {0, 0, 0};
  const float remaining = RemainingDistance();
  // Besides stopping the agent, this keeps the square root below from getting a negative number.
  if (remaining <= stopDistance) return {0, 0, 0};
  Vec3 to = path_.corners[next_] - at_.position;
  to.y = 0;
  const float length = Horizontal(to);
  if (length < 1e-5f) return {0, 0, 0};
  float wanted = speed;
  // Brake so as to come to rest at the stopping distance.
  if (slowsToStop && acceleration > 0)
    wanted = std::min(wanted, std::sqrt(2 * acceleration * (remaining - stopDistance)));
  return to / length * wanted;
}

void NavAgent::Turn(float frameTime) {
  if (Horizontal(velocity_) < kTurnSpeed) return;
  const float current = transform().EulerAngles().y;
  const float target = glm::degrees(std::atan2(velocity_.x, velocity_.z));
  // The remainder picks the shorter way round: from 170 to -170 degrees the raw difference is
  // -340, which becomes +20.
  const float difference = std::remainder(target - current, 360.0f);
  const float step = angularSpeed * frameTime;
  const float turned = std::abs(difference) <= step ? target : current + std::copysign(step, difference);
  transform().SetEulerAngles({0, turned, 0});
}

void NavAgent::Step(const NavMesh& mesh, float frameTime, double now) {
  // The measured velocity below divides by the frame time, so a zero step must end here.
  if (frameTime <= 0) return;
  // Off the mesh, on a mesh since rebuilt, or put elsewhere by code since the last step: land
  // where the object stands.
  if ((!at_.poly || meshGeneration_ != mesh.Generation() ||
       glm::distance(transform().Position(), written_) > 1e-3f) &&
      !Place(mesh)) {
    velocity_ = {0, 0, 0};
    return;
  }
  if (hasDestination_ &&
      (repathDue_ || (now - pathTime_ >= kRepathInterval &&
                      glm::distance(destination_, pathTarget_) > kRepathDistance))) {
    path_ = mesh.FindPath(at_, mesh.Nearest(destination_, NavSystem::kQueryHalfExtents));
    // Corner 0 is where the agent already stands, so it walks to corner 1.
    next_ = path_.corners.empty() ? 0 : 1;
    pathTarget_ = destination_;
    pathTime_ = now;
    repathDue_ = false;
  }
  // Skip the corners already reached, but never the last.
  const float reach = std::max(kCornerReach, Horizontal(velocity_) * frameTime);
  while (next_ + 1 < path_.corners.size() &&
         Horizontal(path_.corners[next_] - at_.position) <= reach)
    ++next_;

  const Vec3 wanted = DesiredVelocity();
  Vec3 change = wanted - velocity_;
  change.y = 0;
  const float maxChange = acceleration * frameTime;
  // Limits the change of velocity, not the speed, so turning and braking obey the same
  // acceleration.
  if (glm::length(change) > maxChange) change *= maxChange / glm::length(change);
  Vec3 planned = velocity_ + change;
  planned.y = 0;

  const Vec3 from = at_.position;
  at_ = mesh.MoveAlongSurface(at_, from + planned * frameTime);
  // Velocity is measured from the move made, not the one planned, so an agent held up by an edge
  // loses its speed there.
  velocity_ = (at_.position - from) / frameTime;
  written_ = mesh.Ground(at_);
  transform().SetPosition(written_);
  Turn(frameTime);
}

}  // namespace gloam
