#pragma once
// The reading view of a note: a paper card over the middle of the screen with the note's text in
// large type. A note the player takes shows on it while it is held before the camera, letting
// taps through to the game; in the notes screen a tap on a card (NoteCard) opens it, and a tap on
// the view closes it.

#include <string>

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class NoteReader : public Component {
  GLOAM_CLASS(NoteReader)
 public:
  static Ref<NoteReader> instance;

  Ref<Text> text;

  // Without a live reader nothing shows. A closable view takes the taps on it and closes on one.
  static void Show(std::string words, bool closable);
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
