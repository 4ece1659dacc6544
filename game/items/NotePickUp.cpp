#include "game/items/NotePickUp.h"

#include "engine/tween.h"
#include "game/items/NoteReader.h"
#include "game/items/NotesController.h"

namespace gloam::game {

GLOAM_DESCRIBE(NotePickUp, PickUp) {
  r.Field("noteId", &NotePickUp::noteId);
  r.Operation("TakeItem", &NotePickUp::TakeItem);
  r.Operation("ShowText", &NotePickUp::ShowText);
}

void NotePickUp::Play() {
  FlyToCamera();
  world().Get<TweenSystem>().ScaleTo(object(), scaleTo, kShrink).SetDelay(kShrinkDelay);
  if (noteId >= 0) Schedule("ShowText", kFlight);
  Schedule("TakeItem", kTaken);
}

void NotePickUp::ShowText() { NoteReader::Show(NotesController::NoteText(noteId), false); }

void NotePickUp::TakeItem() {
  if (noteId >= 0) NoteReader::Hide();
  world().Remove(object());
  if (noteId >= 0) NotesController::UnlockNote(noteId);
}

}  // namespace gloam::game
