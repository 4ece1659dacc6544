#pragma once
// A scripted event that sets a bool parameter (customParam, or "Play") to `play` on the animators
// of its targets, or of its own object when it lists none. It never retriggers in the usual way;
// instead clearColliders false keeps its volume and re-opens it on every exit, and stopOnExit
// keeps the component and sets "Play" back to false when the player leaves — together the held
// form of a door that swings while the player stands by it. Leaving never disarms its tap target,
// so it can still be tapped from outside the volume.

#include <string>
#include <vector>

#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class AnimatedEvent : public ScriptedEvent {
  GLOAM_CLASS(AnimatedEvent)
 public:
  std::vector<Ref<SceneObject>> targets;
  std::string customParam;  // empty means "Play"
  bool play = true;
  bool stopOnExit = false;
  bool clearColliders = true;

  void OnFirstFrame() override;
  void OnEnter(Collider& other) override;
  void OnLeave(Collider& other) override;
  // Fires even while already triggered: the tap target's message is not guarded.
  void TriggerEvent() override;
  void PlayAnimation() { RunPlayStep(); }

 protected:
  const char* PlayStepName() const override { return "PlayAnimation"; }
  bool RemovedWhenPlayed() const override { return !stopOnExit; }
  void Play() override;

 private:
  void SetOnTargets(const std::string& parameter, bool value);
};

}  // namespace gloam::game
