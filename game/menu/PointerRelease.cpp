/*
 * Checks three screens in turn and reports whether one of them is live; it keeps no state of its
 * own.
 */
#include "game/menu/PointerRelease.h"

#include "game/flow/EndScreenController.h"
#include "game/flow/Player.h"
#include "game/items/NotesController.h"

namespace gloam::game {

bool ScreenNeedsPointer() {
  // An unset reference counts as not shown, so a player without either object assigned is handled.
  const auto shown = [](const Ref<SceneObject>& object) { return object && object->Live(); };
  if (const NotesController* notes = NotesController::instance.get(); notes && notes->object().Live())
    return true;
  if (const Player* player = Player::instance.get();
      player && (shown(player->deadImage) || shown(player->restartButton)))
    return true;
  const EndScreenController* end = EndScreenController::shown.get();
  return end && end->object().Live();
}

}  // namespace gloam::game
