#pragma once
// The notes screen: a horizontal strip of note pictures that the player opens from the head-up
// display and scrolls by dragging. Picture i of the strip (child i of notesUnlocked) shows once
// note i is taken; the locked layer lies under the strip and follows it. The game stands still
// while the screen is open (time scale 0), so the strip glides by a fixed share per frame
// rather than by frame time. A tap on a card opens it in the reading view (NoteReader); a note
// just taken is offered for reading (NoteOffer).

#include "engine/audio.h"
#include "engine/core.h"

namespace gloam::game {

class NotesController : public Component {
  GLOAM_CLASS(NotesController)
 public:
  static Ref<NotesController> instance;

  Ref<SceneObject> notesUnlocked;
  Ref<SceneObject> notesLocked;
  Vec3 touchDown{0, 0, 0};    // viewport point where the drag began
  Vec3 originalPos{0, 0, 0};  // strip's local position when the drag began
  Vec3 newPos{0, 0, 0};       // where the strip glides to
  SoundClipPtr notesSound;
  int notesFound = 0;
  bool canMoveNotes = false;  // a mouse drag is under way
  int lastUnlocked = -1;

  // A drag across the whole screen width moves the strip this far in its parent's space; its
  // local x stays within [kLeftmost, 0].
  static constexpr float kDragScale = 2048;
  static constexpr float kCardSpacing = 370;
  static constexpr float kLeftmost = -9 * kCardSpacing;  // the tenth card centred
  static constexpr float kGlideShare = 0.1f;

  void Init();
  static void UnlockNote(int id);
  // The text on note id's card; empty without one.
  static std::string NoteText(int id);
  // Opens on the note unlocked last; a note still on offer (NoteOffer) opens in the reading view.
  void Open();
  void Close();

  void OnFrame() override;

 private:
  // Where the strip goes for a pointer at viewport point `viewport` during the drag.
  void DragTo(const Vec3& viewport);
  // The pointer's screen point through the main camera; false without one.
  static bool ViewportPoint(Vec2 screen, Vec3& viewport);
};

}  // namespace gloam::game
