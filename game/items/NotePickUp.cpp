/*
 * Plays the taking of a note: the text is written first, then the flight, the delayed shrink and
 * the delayed TakeItem are all started at once and run by their own delays.
 */
#include "game/items/NotePickUp.h"

#include "engine/tween.h"
#include "game/input/ControlHints.h"
#include "game/items/NoteWriting.h"
#include "game/items/NotesController.h"

namespace gloam::game {

GLOAM_DESCRIBE(NotePickUp, PickUp) {
  r.Field("noteId", &NotePickUp::noteId);
  r.Operation("TakeItem", &NotePickUp::TakeItem);
}

void NotePickUp::Play() {
  if (NoteWriting* writing = object().FindBelow<NoteWriting>(true); writing && noteId >= 0) {
    writing->Write(NotesController::NoteText(noteId));
    // Lasts until TakeItem is due, the whole time the note is in view.
    ControlHints::Hold(kTaken);  // no hint over the writing
  }
  FlyToCamera();
  world().Get<TweenSystem>().ScaleTo(object(), scaleTo, kShrink).SetDelay(kShrinkDelay);
  Schedule("TakeItem", kTaken);
}

void NotePickUp::TakeItem() {
  world().Remove(object());
  if (noteId >= 0) NotesController::UnlockNote(noteId);
}

}  // namespace gloam::game
