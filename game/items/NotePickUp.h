#pragma once
// A note lying in the level. Taken, it flies up in front of the camera with its text written on
// its sheet (NoteWriting, when it has one) and, 2 s later, shrinks to scaleTo over 0.5 s; at
// 2.5 s the note object goes and, for a noteId of 0 or more, its picture in the notes screen is
// unlocked and offered for reading (NoteOffer). A negative noteId takes the note without
// writing, unlocking or counting anything.

#include "game/items/PickUp.h"

namespace gloam::game {

class NotePickUp : public PickUp {
  GLOAM_CLASS(NotePickUp)
 public:
  int noteId = -1;  // picture number in the notes strip, 0 for the first

  static constexpr float kShrinkDelay = 2;
  static constexpr float kShrink = 0.5f;
  static constexpr float kTaken = 2.5f;

  // Delayed call: removes the note and unlocks it.
  void TakeItem();

 protected:
  void Play() override;
};

}  // namespace gloam::game
