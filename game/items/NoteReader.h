#pragma once
// The reading view of a note in the notes screen: a paper card over the middle of the screen with
// the note's text in large type. A tap on a card (NoteCard) opens it, as does opening the notes
// on a note just taken (NoteOffer); a tap on the view closes it.

#include <string>

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class NoteReader : public Component {
  GLOAM_CLASS(NoteReader)
 public:
  static Ref<NoteReader> instance;

  Ref<Text> text;

  // Without a live reader nothing shows.
  static void Show(std::string words);
  static void Hide();
  bool Showing() const { return object().Active(); }

  void OnCreate() override;
  void OnPointerUp(PointerEvent& event) override;
};

// A card of the notes strip: a tap (not a drag along the strip) opens it in the reading view.
class NoteCard : public Component {
  GLOAM_CLASS(NoteCard)
 public:
  Ref<Text> text;

  void OnPointerUp(PointerEvent& event) override;
};

}  // namespace gloam::game
