/*
 * Hunts by giving the agent the player's position anew each frame, until OnEnter ends the hunt.
 * isActive guards the single strike, and target doubles as the switch for the chase in OnFrame.
 */
#include "game/monsters/MonsterNoteKill.h"

#include "engine/physics.h"
#include "game/flow/Player.h"
#include "game/scripting/EventSteps.h"

namespace gloam::game {

GLOAM_DESCRIBE(MonsterNoteKill, Component) {
  r.Field("navAgent", &MonsterNoteKill::navAgent);
  r.Field("animator", &MonsterNoteKill::animator);
  r.Field("target", &MonsterNoteKill::target);
  r.Field("isActive", &MonsterNoteKill::isActive);
  r.Operation("ResetAttack", &MonsterNoteKill::ResetAttack);
}

// Without an agent the monster stands where it is; the level data lacks it.
void MonsterNoteKill::OnCreate() {
  if (!navAgent) world().log().Warning(object().Path() + ": MonsterNoteKill has no navAgent");
}

// Replaces a target set in the level data.
void MonsterNoteKill::OnFirstFrame() { target = world().FindWithTag("Player"); }

void MonsterNoteKill::OnFrame() {
  if (!navAgent) return;
  if (target) navAgent->SetDestination(target->transform().Position());
  if (animator) animator->SetFloat("speed", glm::length(navAgent->Velocity()) / kSpeedScale);
}

// The agent's goal becomes its own position, and target must be emptied too, or the next OnFrame
// would send it after the player again. LookAt needs target, so it comes before that.
void MonsterNoteKill::OnEnter(Collider& other) {
  if (!isActive || !IsPlayer(other)) return;
  if (navAgent) navAgent->SetDestination(transform().Position());
  isActive = false;
  if (target) transform().LookAt(target->transform().Position());
  Player::HauntBig(&object());
  target = {};
  if (animator) animator->SetBool("attack", true);
  Schedule("ResetAttack", kAttackShown);
}

void MonsterNoteKill::ResetAttack() {
  if (animator) animator->SetBool("attack", false);
}

}  // namespace gloam::game
