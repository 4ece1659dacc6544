/*
 * Chooses a hidden haunting for the player to face. DoEvent gathers the haunts that pass
 * Qualifies, draws one at random, activates it and starts it. Its result tells FearBar whether
 * something was sent, and so how far fear drops.
 */
#include "game/survival/FearEvent.h"

#include "engine/nav.h"
#include "engine/physics.h"
#include "game/LiveInstance.h"
#include "game/survival/Haunting.h"

namespace gloam::game {

Ref<FearEvent> FearEvent::instance;

GLOAM_DESCRIBE(FearEvent, Component) {
  r.ClassWide("instance", &FearEvent::instance);
  r.Field("haunts", &FearEvent::haunts);
  r.Field("triggered", &FearEvent::triggered);
  r.Operation("DoEvent", &FearEvent::DoEvent);
  r.ClassOperation("PlayEvent", &FearEvent::PlayEvent);
  r.Operation("TestEvent", &FearEvent::TestEvent);
}

void FearEvent::OnFirstFrame() { instance = this; }

// The tests in the order that costs least first: height, the sight ray, the path (which has to
// wake the haunting's object for a moment), the distance.
bool FearEvent::Qualifies(SceneObject& haunt, const Vec3& player) const {
  const Vec3 h = haunt.transform().Position();
  if (std::abs(player.y - h.y) > kSameFloor) return false;

  const Vec3 eye = h + Vec3(0, kEyeHeight, 0);
  const Vec3 toPlayer = player - eye;
  // A player almost at the eye point gives no usable direction, and normalising a zero vector
  // would divide by zero.
  const Vec3 direction = glm::length(toPlayer) < 1e-5f ? Vec3(0) : glm::normalize(toPlayer);
  // Sight is blocked by what is solid; a trigger volume hides nothing.
  const auto hit = world().Get<PhysicsSystem>().Raycast(eye, direction, kUnlimitedDistance,
                                                        kDefaultRaycastLayers, false);
  // A ray that meets nothing also disqualifies: only a solid hit on something else proves the
  // haunt is hidden.
  if (!hit || hit->collider->object().HasTag("Player")) return false;

  NavAgent* agent = haunt.Get<NavAgent>();
  if (!agent) {
    world().log().Warning("FearEvent on \"" + object().Path() + "\": the haunt \"" + haunt.Path() +
                       "\" carries no NavAgent");
    return false;
  }
  haunt.Activate(true);
  const NavPathStatus status = agent->CalculatePath(player).status;
  // Put back to sleep before the status is judged, so a haunt that fails here or on distance does
  // not stay visible.
  haunt.Activate(false);
  if (status != NavPathStatus::Complete) return false;

  // This is the straight line, not the walking distance; exactly 5 m or 30 m fails.
  const float distance = glm::distance(player, h);
  return distance > kNearest && distance < kFarthest;
}

bool FearEvent::DoEvent() {
  SceneObject* player = world().FindWithTag("Player");
  if (!player) return false;
  const Vec3 p = player->transform().Position();
  // Has to precede the sight rays in Qualifies, so that they meet colliders where their objects
  // now stand.
  world().Get<PhysicsSystem>().SyncTransforms();
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < haunts.size(); ++i)
    if (SceneObject* haunt = haunts[i].get(); haunt && Qualifies(*haunt, p)) candidates.push_back(i);
  if (candidates.empty()) return false;

  // The draw is an index into candidates, which in turn holds indices into haunts, so with three
  // candidates it must be 0, 1 or 2.
  const int pick = world().random().Range(0, static_cast<int>(candidates.size()));
  SceneObject& chosen = *haunts[candidates[static_cast<std::size_t>(pick)]];
  triggered = true;
  // Qualifies left the haunt inactive, so it is woken again before StartHaunt.
  chosen.Activate(true);
  if (Haunting* haunting = chosen.Get<Haunting>())
    haunting->StartHaunt(this);
  else
    world().log().Warning("FearEvent on \"" + object().Path() + "\": the haunt \"" + chosen.Path() +
                       "\" carries no Haunting");
  return true;
}

void FearEvent::PlayEvent() {
  if (FearEvent* live = LiveInstance(instance, "FearEvent.PlayEvent", "fear event")) live->DoEvent();
}

void FearEvent::TestEvent() { DoEvent(); }

}  // namespace gloam::game
