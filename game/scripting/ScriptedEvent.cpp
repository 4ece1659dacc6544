/*
 * Carries an event from the player's entry or tap to its play step. OnEnter arms the tap target or
 * calls TriggerEvent, which fires and then either rearms the event or clears its volumes and
 * target.
 */
#include "game/scripting/ScriptedEvent.h"

#include "game/scripting/EventSteps.h"

namespace gloam::game {

GLOAM_DESCRIBE(ScriptedEvent, Component) {
  r.Field("tapObject", &ScriptedEvent::tapObject);
  r.Field("delay", &ScriptedEvent::delay);
  r.Field("triggered", &ScriptedEvent::triggered);
  r.Field("finishReqs", &ScriptedEvent::finishReqs);
  r.Operation("TriggerEvent", &ScriptedEvent::TriggerEvent);
}

void ScriptedEvent::OnEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  if (tapObject)
    tapObject->EnableTap();
  else
    TriggerEvent();
}

void ScriptedEvent::OnLeave(Collider& other) {
  if (IsPlayer(other) && tapObject) tapObject->DisableTap();
}

void ScriptedEvent::TriggerEvent() {
  if (triggered) return;
  Fire();
  if (Retriggers()) {
    // Rearmed at once, even with the play step still scheduled, so two entries within one delay
    // give two play steps.
    triggered = false;
    return;
  }
  RemoveTriggerVolumes(object());
  // The component itself goes with its play step: already run without a delay, pending with one.
  RemoveTapTarget();
}

void ScriptedEvent::Fire() {
  // Set before the play step, so a TriggerEvent call made from within Play returns early.
  triggered = true;
  if (delay > 0)
    Schedule(PlayStepName(), delay);
  else
    RunPlayStep();
}

void ScriptedEvent::RemoveTapTarget() {
  if (tapObject) world().Remove(*tapObject);
}

void ScriptedEvent::RunPlayStep() {
  MarkDone(finishReqs);
  Play();
  if (!Retriggers() && RemovedWhenPlayed()) world().Remove(*this);
}

}  // namespace gloam::game
