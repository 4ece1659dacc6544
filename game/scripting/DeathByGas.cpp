/*
 * Counts down by frame time to the player's death, with one cough on the way; switching its own
 * object off at zero keeps the death from running again on the next frame.
 */
#include "game/scripting/DeathByGas.h"

#include "game/flow/Player.h"

namespace gloam::game {

GLOAM_DESCRIBE(DeathByGas, Component) {
  r.Field("coughClip", &DeathByGas::coughClip);
  r.Field("timeLeft", &DeathByGas::timeLeft);
  r.Field("playingCough", &DeathByGas::playingCough);
}

void DeathByGas::OnFirstFrame() { timeLeft = kCountdown; }

void DeathByGas::OnFrame() {
  timeLeft -= world().clock().frameTime;
  if (timeLeft <= 0) {
    Player::Blame(DeathCause::Gas);
    Player::Kill(false);
    Player::PlayAnim("DieAnim1");
    Player::ShowDeathScreenDelay(kDeathScreenAfter);
    object().Activate(false);
    // Without this return, a long frame jumping from above 9 to below 0 would start the cough
    // after the death.
    return;
  }
  if (timeLeft < kCoughBelow && !playingCough) {
    playingCough = true;
    Player::PlaySound(coughClip);
  }
}

}  // namespace gloam::game
