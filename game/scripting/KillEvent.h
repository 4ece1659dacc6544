#pragma once
// A scripted event that kills the player: the pit, the fall, the thing in the dark. Playing it
// calls Player.Kill and, with a customDeathAnim, plays that camera state instead of or after the
// random death animation and schedules the death screen itself. Its `cause` is what the death
// screen names. It fires once and then stays, inert, on its object.

#include <string>

#include "game/flow/DeathCause.h"
#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class KillEvent : public ScriptedEvent {
  GLOAM_CLASS(KillEvent)
 public:
  bool doKill = true;
  bool playDeathAnim = true;    // passed to Player.Kill
  std::string customDeathAnim;  // a camera animator state, without the layer prefix
  float deathScreenDelay = 2.5f;
  DeathCause cause = DeathCause::Unknown;  // what the death screen names

  void PlayEvent() { RunPlayStep(); }

 protected:
  bool RemovedWhenPlayed() const override { return false; }
  void Play() override;
};

}  // namespace gloam::game
