/*
 * Turns the player's entry into one push on the rigid body beside it. The entry sets triggered,
 * runs or schedules PlayAnimation and then strips the trigger volumes; PlayAnimation marks the
 * requirements before it looks for the body, so they count as done even when there is nothing to
 * push.
 */
#include "game/scripting/PhysicsEvent.h"

#include "engine/physics.h"
#include "game/scripting/EventSteps.h"

namespace gloam::game {

GLOAM_DESCRIBE(PhysicsEvent, Component) {
  r.Field("power", &PhysicsEvent::power);
  r.Field("target", &PhysicsEvent::target);
  r.Field("source", &PhysicsEvent::source);
  r.Field("delay", &PhysicsEvent::delay);
  r.Field("triggered", &PhysicsEvent::triggered);
  r.Field("finishReqs", &PhysicsEvent::finishReqs);
  r.Operation("PlayAnimation", &PhysicsEvent::PlayAnimation);
}

void PhysicsEvent::OnEnter(Collider& other) {
  if (!IsPlayer(other) || triggered) return;
  triggered = true;
  if (delay > 0)
    Schedule("PlayAnimation", delay);
  else
    PlayAnimation();
  RemoveTriggerVolumes(object());
  // Without a delay the push is done and the component goes; with one it stays, inert, after it.
  if (delay == 0) world().Remove(*this);
}

void PhysicsEvent::PlayAnimation() {
  MarkDone(finishReqs);
  // The distance between the points scales the force: power 2, source (1, 0, 0) and target (3, 0,
  // 0) give (4, 0, 0), applied at the source.
  if (RigidBody* body = object().Get<RigidBody>())
    body->AddForceAtPosition(power * (target - source), source);
  else
    world().log().Warning(object().Path() + ": PhysicsEvent has no RigidBody to push");
}

}  // namespace gloam::game
