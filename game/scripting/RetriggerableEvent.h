#pragma once
// A scripted event that the level may make retriggerable: with `retrigger` set it fires on every
// entry or tap, also while an earlier play step still waits, and keeps its volume, tap target
// and component.

#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class RetriggerableEvent : public ScriptedEvent {
  GLOAM_CLASS(RetriggerableEvent)
 public:
  bool retrigger = false;

 protected:
  bool Retriggers() const override { return retrigger; }
};

}  // namespace gloam::game
