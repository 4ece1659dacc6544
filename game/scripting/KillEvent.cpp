/*
 * Kills the player, plays a named camera state, or does both, depending on doKill and
 * customDeathAnim.
 */
#include "game/scripting/KillEvent.h"

#include "game/flow/Player.h"

namespace gloam::game {

GLOAM_DESCRIBE(KillEvent, ScriptedEvent) {
  r.Field("doKill", &KillEvent::doKill);
  r.Field("playDeathAnim", &KillEvent::playDeathAnim);
  r.Field("customDeathAnim", &KillEvent::customDeathAnim);
  r.Field("deathScreenDelay", &KillEvent::deathScreenDelay);
  r.Field("cause", &KillEvent::cause);
  r.Operation("PlayEvent", &KillEvent::PlayEvent);
}

void KillEvent::Play() {
  if (doKill) {
    Player::Blame(cause);
    Player::Kill(playDeathAnim);
  }
  if (customDeathAnim.empty()) return;
  // With doKill false the custom state still plays, as a camera animation with no death screen
  // scheduled.
  if (doKill) Player::ShowDeathScreenDelay(deathScreenDelay);
  Player::PlayAnim(customDeathAnim);
}

}  // namespace gloam::game
