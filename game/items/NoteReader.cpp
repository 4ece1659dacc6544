/*
 * Shows a note's words in one shared view, which opens by activating its object and closes by
 * deactivating it. NoteCard turns a tap into Show; a release on the view itself hides it.
 */
#include "game/items/NoteReader.h"

#include <glm/geometric.hpp>

namespace gloam::game {

Ref<NoteReader> NoteReader::instance;

GLOAM_DESCRIBE(NoteReader, Component) {
  r.ClassWide("instance", &NoteReader::instance);
  r.Field("text", &NoteReader::text);
  r.ReadOnlyProperty("showing", &NoteReader::Showing);
  r.ClassOperation("Show", &NoteReader::Show);
  r.ClassOperation("Hide", &NoteReader::Hide);
}

GLOAM_DESCRIBE(NoteCard, Component) { r.Field("text", &NoteCard::text); }

namespace {
// A press that moved further than this (pixels) was a drag of the strip.
constexpr float kTapSlop = 12;
}  // namespace

void NoteReader::OnCreate() {
  // Registered before it is switched off, so that Show can find the view while it is inactive.
  instance = this;
  object().Activate(false);
}

void NoteReader::Show(std::string words) {
  NoteReader* reader = instance.get();
  if (!reader) return;
  if (reader->text) reader->text->SetText(std::move(words));
  reader->object().Activate(true);
}

void NoteReader::Hide() {
  if (NoteReader* reader = instance.get()) reader->object().Activate(false);
}

void NoteReader::OnPointerUp(PointerEvent&) { Hide(); }

void NoteCard::OnPointerUp(PointerEvent& event) {
  // The press must have begun on this same card, not on a neighbour.
  if (!text || event.pointerPress != &object()) return;
  if (glm::distance(event.position, event.pressPosition) > kTapSlop) return;
  NoteReader::Show(text->text);
}

}  // namespace gloam::game
