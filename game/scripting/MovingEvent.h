#pragma once
// A scripted move of an object, the player included: when it fires it tweens the target's
// position and rotation (the shortest way) to targetPos and targetRot, in world coordinates or,
// with localCoords, relative to the target's parent, and `delay` seconds after its play step
// raises onEnd with the delayed call "End". Carrying the player (the object tagged "Player")
// with takeControl locks movement and look for good; another event gives them back.
//
// The tweens wait `delay` once more after the play step, so they start together with End, and
// run to their end even when the event is gone. A one-shot moving event goes once End has run.

#include <string>

#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class MovingEvent : public ScriptedEvent {
  GLOAM_CLASS(MovingEvent)
 public:
  Ref<SceneObject> target;  // the event's own object unless set
  float duration = 1;
  EndActions onEnd;
  Vec3 targetPos{0, 0, 0};
  Vec3 targetRot{0, 0, 0};  // Euler angles, degrees
  bool takeControl = true;
  bool doPosition = true;
  bool doRotation = true;
  bool localCoords = false;
  bool retrigger = false;
  std::string easing = "linear";  // kept with the level data; the tweens do not read it

  void OnFirstFrame() override;
  void PlayEvent() { RunPlayStep(); }
  void End();

 protected:
  bool Retriggers() const override { return retrigger; }
  bool RemovedWhenPlayed() const override { return false; }
  void Play() override;
};

}  // namespace gloam::game
