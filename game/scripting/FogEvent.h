#pragma once
// A scripted change of the scene fog: when it fires, the fog colour, start and end distance
// glide linearly over `duration` to fogTo, fogNear and fogFar, from wherever they stand when
// the change begins. The latest fog event wins: its play step stops every fog change still
// running or waiting, where it stands, before it starts its own. The tweens wait `delay` again
// after the play step, so a delay counts twice. A fog event fires once and stays, inert.

#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class FogEvent : public ScriptedEvent {
  GLOAM_CLASS(FogEvent)
 public:
  float fogNear = 5;
  float fogFar = 25;
  Color fogTo{0, 0, 0, 0};
  float duration = 1;
  // The main camera's object, taken on the first frame: the identity shared by all fog tweens.
  Ref<SceneObject> mainCamera;

  void OnFirstFrame() override;
  void PlayEvent() { RunPlayStep(); }

 protected:
  bool RemovedWhenPlayed() const override { return false; }
  void Play() override;
};

}  // namespace gloam::game
