#pragma once
// The shared part of the things the player takes from the level, notes and items. They follow
// the scripted-event pattern (entry or a tap on the armed target takes them; once taken, their
// trigger volumes and tap target go) but play at once, never again, and stay on their object:
// the play step flies the object up in front of the camera, and each kind later removes the
// whole object in a delayed call of its own.

#include "engine/core.h"
#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class PickUp : public ScriptedEvent {
  GLOAM_CLASS(PickUp)
 public:
  Vec3 moveTo{0, 0, 0};    // in the camera's space
  Vec3 scaleTo{0, 0, 0};   // what each kind makes of it is its own
  Vec3 rotateTo{0, 0, 0};  // Euler angles in the camera's space

  void PlayEvent() { RunPlayStep(); }

  // Seconds the flight to the camera takes.
  static constexpr float kFlight = 0.5f;

 protected:
  bool RemovedWhenPlayed() const override { return false; }
  // Flies the object to moveTo and rotateTo in the main camera's space.
  void FlyToCamera();
};

}  // namespace gloam::game
