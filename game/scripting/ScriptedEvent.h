#pragma once
// The shared shape of the level's scripted events. The player (the object tagged "Player")
// entering the event's trigger volume fires it, or, when the event has a tap target, arms that
// target and lets the tap fire it instead; leaving disarms the target. Firing happens once: the
// trigger volumes of the event's object and the tap target are removed, and the play step runs
// now or as a delayed call after `delay`. The play step marks `finishReqs` done, performs the
// member's effect and removes the event.
//
// Members choose the variations: whether they retrigger (fire again on every entry or tap and
// keep volume, target and component) and whether they stay in place once played; members that
// differ further override the steps, built from the protected pieces. Each member reflects its
// play step under the operation name the delayed call uses.

#include <string>
#include <vector>

#include "engine/core.h"
#include "game/scripting/EventTargetTap.h"

namespace gloam::game {

class ScriptedEvent : public Component {
  GLOAM_CLASS(ScriptedEvent)
 public:
  Ref<EventTargetTap> tapObject;  // optional: fire by tapping this target instead of on entry
  float delay = 0;                // seconds between firing and the play step
  bool triggered = false;
  std::vector<std::string> finishReqs;

  void OnEnter(Collider& other) override;
  void OnLeave(Collider& other) override;

  // Reached directly on entry and by the "TriggerEvent" message of a tap target.
  virtual void TriggerEvent();

 protected:
  // The name of the play step's operation, scheduled as the delayed call.
  virtual const char* PlayStepName() const { return "PlayEvent"; }
  virtual bool Retriggers() const { return false; }
  // False for members that stay in place, inert, once they have played.
  virtual bool RemovedWhenPlayed() const { return true; }
  // The member's own effect.
  virtual void Play() = 0;

  // Marks the event fired and runs the play step now or schedules it after the delay.
  void Fire();
  // The removal of the tap target, once a one-shot event has fired.
  void RemoveTapTarget();
  // Marks the finishing requirements, plays and, for a one-shot event, removes the component.
  virtual void RunPlayStep();
};

}  // namespace gloam::game
