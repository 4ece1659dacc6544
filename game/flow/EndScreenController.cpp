/*
 * Fills in the end screen once, on its first frame, from the scene clock and the notes screen's
 * count, and registers itself as the class-wide `shown`.
 */
#include "game/flow/EndScreenController.h"

#include "game/flow/MinutesAndSeconds.h"
#include "game/items/NotesController.h"

namespace gloam::game {

Ref<EndScreenController> EndScreenController::shown;

GLOAM_DESCRIBE(EndScreenController, Component) {
  r.ClassWide("shown", &EndScreenController::shown);
  r.Field("timeTook", &EndScreenController::timeTook);
  r.Field("noteTook", &EndScreenController::noteTook);
}

void EndScreenController::OnFirstFrame() {
  shown = this;
  // A run of 754.9 s reads "Time: 12:34".
  if (timeTook) timeTook->SetText("Time: " + MinutesAndSeconds(world().clock().sceneTime));
  // The count needs the notes screen that the player's introduction registers.
  const NotesController* notes = NotesController::instance.get();
  // Without a registered notes screen the text keeps what it held before.
  if (noteTook && notes)
    noteTook->SetText("Notes: " + std::to_string(notes->notesFound) + "/" +
                      std::to_string(kNotesInGame));
}

}  // namespace gloam::game
