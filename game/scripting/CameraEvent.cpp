/*
 * Takes control in Play, starts the view tweens and leaves the rest to two delayed calls on the
 * same component, ReturnFoV and GiveControl. The control flags are class-wide, so they stay off
 * until GiveControl or other code sets them. The component must live until GiveControl has run,
 * which is why a one-shot event removes itself there and not after its play step.
 */
#include "game/scripting/CameraEvent.h"

#include "engine/render.h"
#include "engine/tween.h"
#include "game/LiveInstance.h"
#include "game/movement/PlayerController.h"
#include "game/survival/BatteryBar.h"

namespace gloam::game {

GLOAM_DESCRIBE(CameraEvent, ScriptedEvent) {
  r.Field("targetX", &CameraEvent::targetX);
  r.Field("targetY", &CameraEvent::targetY);
  r.Field("fieldOfView", &CameraEvent::fieldOfView);
  r.Field("duration", &CameraEvent::duration);
  r.Field("isLocal", &CameraEvent::isLocal);
  r.Field("regiveControl", &CameraEvent::regiveControl);
  r.Field("regiveLook", &CameraEvent::regiveLook);
  r.Field("lookTo", &CameraEvent::lookTo);
  r.Field("retrigger", &CameraEvent::retrigger);
  r.Field("easing", &CameraEvent::easing);
  r.Operation("PlayEvent", &CameraEvent::PlayEvent);
  r.Operation("ReturnFoV", &CameraEvent::ReturnFoV);
  r.Operation("GiveControl", &CameraEvent::GiveControl);
}

namespace {
// The yaw of a local turn is read against the level's own heading.
constexpr float kLocalYawOffset = 177;
// Control comes back a little after the move has ended.
constexpr float kHandBackMargin = 0.1f;
}  // namespace

void CameraEvent::Play() {
  if (BatteryBar* bar = LiveInstance(BatteryBar::instance, "CameraEvent.PlayEvent", "battery bar");
      bar && bar->isFocus)
    bar->OnFocusClick();
  PlayerController::canMove = false;
  PlayerController::canLook = false;
  BatteryBar::hasControl = false;
  const Ref<PlayerController> player =
      LiveInstance(PlayerController::localPlayer, "CameraEvent.PlayEvent", "player controller");
  if (lookTo) {
    // An enabled animator could write the camera's pose every frame and fight the turn, so it
    // stays off until GiveControl.
    if (Animator* animator = CameraAnimator()) animator->SetEnabled(false);
    PlayerController::DoLookCamera(player, lookTo, duration);
  } else {
    PlayerController::DOCameraX(player, targetX, duration);
    // For example, a local targetY of 267 turns the view to a yaw of 90.
    PlayerController::DOCameraY(player, isLocal ? targetY - kLocalYawOffset : targetY, duration);
  }
  if (fieldOfView != kRestingFieldOfView) {
    Zoom(fieldOfView);
    // With a duration of 3 the zoom in takes 1 s, holds for 1 s, and this call starts the 1 s zoom
    // out at 2 s.
    Schedule("ReturnFoV", 2 * (duration / 3));
  }
  Schedule("GiveControl", duration + delay + kHandBackMargin);
}

void CameraEvent::ReturnFoV() { Zoom(kRestingFieldOfView); }

void CameraEvent::GiveControl() {
  // A false regiveLook or regiveControl leaves its flags as Play set them, for a later step to
  // restore.
  if (regiveLook) {
    PlayerController::canLook = true;
    BatteryBar::hasControl = true;
  }
  if (regiveControl) PlayerController::canMove = true;
  // The animator comes back whatever the two regive flags say, as it was held off only for the
  // look-at.
  if (lookTo)
    if (Animator* animator = CameraAnimator()) animator->SetEnabled(true);
  if (!retrigger) world().Remove(*this);
}

void CameraEvent::Zoom(float to) {
  Camera* camera = Camera::Viewer();
  if (!camera) {
    world().log().Warning(object().Path() + ": CameraEvent finds no main camera to zoom");
    return;
  }
  world()
      .Get<TweenSystem>()
      .FieldOfViewTo(Ref<Camera>(camera), to, duration / 3)
      .SetEase(Ease::Linear);
}

Animator* CameraEvent::CameraAnimator() const {
  Camera* camera = Camera::Viewer();
  return camera ? camera->object().Get<Animator>() : nullptr;
}

}  // namespace gloam::game
