/*
 * Shows a copied text under the canvas and rearms or clears its event afterwards. TriggerEvent
 * only fires; RunPlayStep does the clearing that the base class does on firing, so triggered
 * guards the whole delay.
 */
#include "game/scripting/TextEvent.h"

#include "engine/ui.h"
#include "game/scripting/EventSteps.h"
#include "game/scripting/TimedRemoval.h"

namespace gloam::game {

GLOAM_DESCRIBE(TextEvent, ScriptedEvent) {
  r.Field("textTemplate", &TextEvent::textTemplate);
  r.Field("text", &TextEvent::text);
  r.Field("duration", &TextEvent::duration);
  r.Field("retrigger", &TextEvent::retrigger);
  r.Operation("PlayAnimation", &TextEvent::PlayAnimation);
}

void TextEvent::TriggerEvent() {
  if (!triggered) Fire();
}

void TextEvent::RunPlayStep() {
  MarkDone(finishReqs);
  Play();
  if (retrigger) {
    triggered = false;
    return;
  }
  RemoveTriggerVolumes(object());
  world().Remove(*this);
  RemoveTapTarget();
}

// A missing canvas or template only ends this method: RunPlayStep has already marked the
// requirements and still rearms or removes the event.
void TextEvent::Play() {
  SceneObject* canvas = world().FindActiveNamed("Canvas");
  if (!canvas) {
    world().log().Warning(object().Path() + ": TextEvent finds no active Canvas");
    return;
  }
  if (!textTemplate) {
    world().log().Warning(object().Path() + ": TextEvent has no textTemplate");
    return;
  }
  SceneObject& shown = world().Copy(*textTemplate, canvas);
  if (Text* label = shown.Get<Text>())
    label->SetText(text);
  else
    world().log().Warning(object().Path() + ": TextEvent textTemplate has no Text on its root");
  // The timer sits on the copy, because a one-shot event removes itself right after this.
  TimedRemoval::RemoveAfter(shown, duration);
}

}  // namespace gloam::game
