/*
 * Moves and turns a target with tweens, either in local or in world coordinates, and runs the end
 * actions from a scheduled call. The first frame fills in a missing target with the event's own
 * object, and Play checks it again because the object may be gone by then. Position and rotation
 * are independent tweens that share one duration and delay.
 */
#include "game/scripting/MovingEvent.h"

#include "engine/tween.h"
#include "game/movement/PlayerController.h"

namespace gloam::game {

GLOAM_DESCRIBE(MovingEvent, ScriptedEvent) {
  r.Field("target", &MovingEvent::target);
  r.Field("duration", &MovingEvent::duration);
  r.Field("onEnd", &MovingEvent::onEnd);
  r.Field("targetPos", &MovingEvent::targetPos);
  r.Field("targetRot", &MovingEvent::targetRot);
  r.Field("takeControl", &MovingEvent::takeControl);
  r.Field("doPosition", &MovingEvent::doPosition);
  r.Field("doRotation", &MovingEvent::doRotation);
  r.Field("localCoords", &MovingEvent::localCoords);
  r.Field("retrigger", &MovingEvent::retrigger);
  r.Field("easing", &MovingEvent::easing);
  r.Operation("PlayEvent", &MovingEvent::PlayEvent);
  r.Operation("End", &MovingEvent::End);
}

void MovingEvent::OnFirstFrame() {
  // This has to come before the check below, which dereferences target.
  if (!target) target = &object();
  // The controller sets the player's heading from its look angles late in every frame, so a turn
  // of the player by this event would never show.
  if (doRotation && target->Get<PlayerController>())
    world().log().Warning(object().Path() + ": MovingEvent turns \"" + target->Path() +
                          "\", whose heading its PlayerController keeps; turn the view with a "
                          "CameraEvent and set doRotation false");
}

void MovingEvent::Play() {
  SceneObject* moved = target.get();
  if (moved && moved->HasTag("Player") && takeControl) {
    // Control goes at the play step, before the tweens' own delay: with a delay of 2 the player
    // stands still for 2 s before moving. End leaves both flags as they are.
    PlayerController::canMove = false;
    PlayerController::canLook = false;
  }
  if (moved) {
    TweenSystem& tweens = world().Get<TweenSystem>();
    if (doPosition)
      (localCoords ? tweens.LocalMoveTo(*moved, targetPos, duration)
                   : tweens.MoveTo(*moved, targetPos, duration))
          .SetDelay(delay);
    if (doRotation)
      (localCoords ? tweens.LocalRotateTo(*moved, targetRot, duration)
                   : tweens.RotateTo(*moved, targetRot, duration))
          .SetDelay(delay);
  } else {
    world().log().Warning(object().Path() + ": MovingEvent has no target to move");
  }
  // This is scheduled with or without a target, so the end actions run even when nothing moves.
  Schedule("End", delay);
}

void MovingEvent::End() {
  // The actions belong to this component, so they run before it is removed.
  Invoke(onEnd);
  if (!retrigger) world().Remove(*this);
}

}  // namespace gloam::game
