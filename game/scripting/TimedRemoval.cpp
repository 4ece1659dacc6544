/*
 * Gives an object its own removal timer: RemoveAfter adds a new component and schedules the
 * operation described below, so the two names must match.
 */
#include "game/scripting/TimedRemoval.h"

namespace gloam::game {

GLOAM_DESCRIBE(TimedRemoval, Component) {
  r.Operation("RemoveObject", &TimedRemoval::RemoveObject);
}

void TimedRemoval::RemoveAfter(SceneObject& object, float seconds) {
  object.AddComponent<TimedRemoval>()->Schedule("RemoveObject", seconds);
}

void TimedRemoval::RemoveObject() { world().Remove(object()); }

}  // namespace gloam::game
