#pragma once
// A scripted event that shows a line of text on the HUD: a copy of textTemplate goes under the
// active object named "Canvas", wherever it lies in the scene, at the template's local
// placement, shows `text` and is removed `duration`
// seconds later. Unlike the other events it stays fired until its play step has run, so a
// retriggerable text cannot stack while one is pending; a one-shot text clears its volume, itself
// and its tap target only once it has been shown.

#include <string>

#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class TextEvent : public ScriptedEvent {
  GLOAM_CLASS(TextEvent)
 public:
  Ref<SceneObject> textTemplate;  // its root carries the Text
  std::string text;
  float duration = 1;
  bool retrigger = false;

  void TriggerEvent() override;
  void PlayAnimation() { RunPlayStep(); }

 protected:
  const char* PlayStepName() const override { return "PlayAnimation"; }
  bool Retriggers() const override { return retrigger; }
  void Play() override;
  // Clears the event after the text is shown rather than when it fires.
  void RunPlayStep() override;
};

}  // namespace gloam::game
