#include "game/scripting/ScriptedEvent.h"

#include "engine/physics.h"
#include "game/scripting/Requirements.h"

namespace gloam::game {

GLOAM_DESCRIBE(ScriptedEvent, Component) {
  r.Field("tapObject", &ScriptedEvent::tapObject);
  r.Field("delay", &ScriptedEvent::delay);
  r.Field("triggered", &ScriptedEvent::triggered);
  r.Field("finishReqs", &ScriptedEvent::finishReqs);
  r.Operation("TriggerEvent", &ScriptedEvent::TriggerEvent);
}

namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

void ScriptedEvent::OnTriggerEnter(Collider& other) {
  if (!other.object().CompareTag(kPlayerTag)) return;
  if (tapObject)
    tapObject->EnableTap();
  else
    TriggerEvent();
}

void ScriptedEvent::OnTriggerExit(Collider& other) {
  if (other.object().CompareTag(kPlayerTag) && tapObject) tapObject->DisableTap();
}

void ScriptedEvent::TriggerEvent() {
  if (triggered) return;
  triggered = true;
  if (delay > 0)
    Schedule(PlayStepName(), delay);
  else
    RunPlayStep();
  if (Retriggers()) {
    triggered = false;
    return;
  }
  for (Collider* collider : object().GetComponents<Collider>())
    if (collider->IsTrigger()) world().Remove(*collider);
  // The component itself goes with its play step: already run without a delay, pending with one.
  if (tapObject) world().Remove(*tapObject);
}

void ScriptedEvent::RunPlayStep() {
  for (const std::string& name : finishReqs) Requirements::SetDone(name, true);
  Play();
  if (!Retriggers() && RemovedWhenPlayed()) world().Remove(*this);
}

}  // namespace gloam::game
