#pragma once
// A scripted event that switches an object on or off: a door that vanishes, a figure that
// appears. Playing it gives `target` the active state targetState, starts the haunt of a target
// that is a Haunting and, with disableSelf, switches the event's own object off. Without a target
// it only marks its requirements.

#include "engine/core.h"
#include "game/scripting/RetriggerableEvent.h"

namespace gloam::game {

class ActivityEvent : public RetriggerableEvent {
  GLOAM_CLASS(ActivityEvent)
 public:
  Ref<SceneObject> target;  // optional
  bool targetState = true;
  bool disableSelf = false;

  void PlayEvent() { RunPlayStep(); }

 protected:
  void Play() override;
};

}  // namespace gloam::game
