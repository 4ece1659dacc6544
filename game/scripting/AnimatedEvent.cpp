/*
 * Drives one animator bool from three sides: entering, leaving and tapping. The inherited
 * `triggered` flag links them, since OnEnter passes on to the base only while it is false and
 * OnLeave can clear it. The play step and the stop on exit both write through SetOnTargets, which
 * relies on the list completed on the first frame.
 */
#include "game/scripting/AnimatedEvent.h"

#include "engine/anim.h"
#include "game/scripting/EventSteps.h"

namespace gloam::game {

GLOAM_DESCRIBE(AnimatedEvent, ScriptedEvent) {
  r.Field("targets", &AnimatedEvent::targets);
  r.Field("customParam", &AnimatedEvent::customParam);
  r.Field("play", &AnimatedEvent::play);
  r.Field("stopOnExit", &AnimatedEvent::stopOnExit);
  r.Field("clearColliders", &AnimatedEvent::clearColliders);
  r.Operation("PlayAnimation", &AnimatedEvent::PlayAnimation);
}

namespace {
constexpr const char* kDefaultParameter = "Play";
}  // namespace

void AnimatedEvent::OnFirstFrame() {
  if (targets.empty()) targets.push_back(&object());
}

void AnimatedEvent::OnEnter(Collider& other) {
  if (!triggered) ScriptedEvent::OnEnter(other);
}

void AnimatedEvent::OnLeave(Collider& other) {
  // Another collider's exit must not re-open the event while the player still stands inside.
  if (!IsPlayer(other)) return;
  if (!clearColliders) triggered = false;
  if (stopOnExit) SetOnTargets(kDefaultParameter, false);
}

void AnimatedEvent::TriggerEvent() {
  Fire();
  if (clearColliders) RemoveTriggerVolumes(object());
  RemoveTapTarget();
}

void AnimatedEvent::Play() {
  SetOnTargets(customParam.empty() ? kDefaultParameter : customParam, play);
}

void AnimatedEvent::SetOnTargets(const std::string& parameter, bool value) {
  for (const Ref<SceneObject>& target : targets) {
    // Empty entries are skipped silently; only an existing object without an animator is reported.
    if (!target) continue;
    if (Animator* animator = target->Get<Animator>())
      animator->SetBool(parameter, value);
    else
      world().log().Warning(object().Path() + ": AnimatedEvent target " + target->Path() +
                         " has no Animator");
  }
}

}  // namespace gloam::game
