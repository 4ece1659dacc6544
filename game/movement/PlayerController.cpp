/*
 * Walks the capsule in OnFrame and turns the view in OnLateFrame. Look input, the class-wide
 * setters and the angle tweens all write the stored pitch (lookY) and yaw (lookX), which
 * OnLateFrame puts on the pivot and the body. DoLookCamera works the other way round: it turns the
 * pivot itself, and FinishLookAt reads the angles back. animatingCamera shuts out look input
 * during both kinds of tween; animatingLookAt also keeps OnLateFrame off the transforms.
 */
#include "game/movement/PlayerController.h"

#include "game/input/GameInput.h"

#include <algorithm>

namespace gloam::game {

Ref<PlayerController> PlayerController::localPlayer;
// Shared by the class, so they outlive a removed controller. Nothing in this class sets them back:
// whoever clears one must set it again.
bool PlayerController::canMove = true;
bool PlayerController::canLook = true;

GLOAM_DESCRIBE(PlayerController, Component) {
  r.ClassWide("localPlayer", &PlayerController::localPlayer);
  r.Field("camera", &PlayerController::camera);
  r.Field("cameraAnimator", &PlayerController::cameraAnimator);
  r.Field("lookSensitivity", &PlayerController::lookSensitivity);
  r.Field("maxVerticalLimit", &PlayerController::maxVerticalLimit);
  r.Field("minVerticalLimit", &PlayerController::minVerticalLimit);
  r.Field("lookY", &PlayerController::lookY);
  r.Field("lookX", &PlayerController::lookX);
  r.Field("animatingCamera", &PlayerController::animatingCamera);
  r.Field("animatingLookAt", &PlayerController::animatingLookAt);
  r.Field("moveSpeed", &PlayerController::moveSpeed).Range(0, 100);
  r.Field("gravityForce", &PlayerController::gravityForce);
  r.Field("characterController", &PlayerController::characterController);
  r.Field("isGrounded", &PlayerController::isGrounded);
  r.Field("gravityVelocity", &PlayerController::gravityVelocity);
  r.ClassWide("canMove", &PlayerController::canMove);
  r.ClassWide("canLook", &PlayerController::canLook);
  r.ClassOperation("DOCameraY", &PlayerController::DOCameraY);
  r.ClassOperation("DOCameraX", &PlayerController::DOCameraX);
  r.ClassOperation("DoLookCamera", &PlayerController::DoLookCamera);
  r.ClassOperation("SetCameraY", &PlayerController::SetCameraY);
  r.ClassOperation("SetCameraX", &PlayerController::SetCameraX);
  r.ClassOperation("GetCameraY", &PlayerController::GetCameraY);
  r.ClassOperation("GetCameraX", &PlayerController::GetCameraX);
  r.ClassOperation("DestroyController", &PlayerController::DestroyController);
}

namespace {
constexpr float kTiny = 0.00001f;

// A vector too short to divide by gives zero, so no input means no step instead of NaN.
Vec3 NormalisedOrZero(const Vec3& v) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : Vec3(0);
}
}  // namespace

// The yaw starts from the body's placed rotation; otherwise the first late frame would turn the
// player to lookX's old value. The controller created last becomes localPlayer.
void PlayerController::OnCreate() {
  localPlayer = this;
  characterController = object().Get<CharacterMover>();
  lookX = transform().LocalEulerAngles().y;
  if (!characterController) world().log().Warning(object().Path() + ": PlayerController needs a CharacterMover");
}

void PlayerController::OnFrame() {
  CharacterMover* mover = characterController.get();
  if (!mover) return;
  const float dt = world().clock().frameTime;
  isGrounded = mover->IsGrounded();
  // Drops the fall speed gathered so far, which would otherwise keep growing on the ground. An
  // upward speed is kept.
  if (isGrounded && gravityVelocity.y < 0) gravityVelocity.y = 0;
  if (canMove && camera) {
    const Transform& view = camera->transform();
    // Flattened and brought back to length 1, so pitch does not slow the walk: at 89 degrees down
    // the level part is only about 0.017 long.
    const Vec3 forward = NormalisedOrZero({view.Forward().x, 0, view.Forward().z});
    const Vec3 right = view.Right();
    const Vec2 m = GameInput::Move();
    // Normalising the sum keeps diagonals at moveSpeed: input (1, 1) has length 1.41, yet at speed
    // 2 and a 0.02 s frame the step is 0.04.
    mover->Move(NormalisedOrZero(right * m.x + forward * m.y) * moveSpeed * dt);
  }
  // Stands outside the canMove test, so a player whose movement is taken away still falls. On the
  // ground, a 0.02 s frame gives -0.196 and a push down of about 0.004.
  gravityVelocity.y += gravityForce * dt;
  mover->Move(gravityVelocity * dt);
}

void PlayerController::OnLateFrame() {
  if (!animatingCamera && canLook) {
    const Vec2 look = GameInput::Look();
    lookX += look.x * lookSensitivity;
    // Subtracted because positive pitch looks down. The limits are applied only here, so a tweened
    // or set pitch is not clamped until look input is read again.
    lookY -= look.y * lookSensitivity;
    if (lookY < minVerticalLimit)
      lookY = minVerticalLimit;
    else if (lookY > maxVerticalLimit)
      lookY = maxVerticalLimit;
  }
  // While the animator plays another state the pose is left to it; the stored angles show again
  // once it is back in "Default".
  if (cameraAnimator && cameraAnimator->GetCurrentState(0).name != "Default") return;
  if (animatingLookAt || !camera) return;
  camera->transform().SetLocalEulerAngles({lookY, 0, 0});
  transform().SetLocalEulerAngles({0, lookX, 0});
}

// Tweens one stored angle, chosen by member pointer, and leaves the turning to OnLateFrame. The
// callbacks test target each time because the controller may be removed while the tween runs. The
// angle is a plain number and is not wrapped: from 350 to 10 it goes back through 180, and an end
// value of 370 gives the short turn.
TweenHandle PlayerController::TweenLookAngle(Ref<PlayerController> target,
                                             float PlayerController::*angle, float endValue,
                                             float duration) {
  if (!target) return {};
  target->animatingCamera = true;
  return target->world()
      .Get<TweenSystem>()
      .FloatTo([target, angle] { return target ? target.get()->*angle : 0.0f; },
               [target, angle](float value) {
                 if (target) target.get()->*angle = value;
               },
               endValue, duration)
      .SetTarget(target.get())
      .OnComplete([target] {
        if (target) target->animatingCamera = false;
      });
}

// Y names the axis turned about, so this is yaw, which is stored in lookX; DOCameraX likewise
// tweens the pitch in lookY.
TweenHandle PlayerController::DOCameraY(Ref<PlayerController> target, float endValue, float duration) {
  return TweenLookAngle(target, &PlayerController::lookX, endValue, duration);
}

TweenHandle PlayerController::DOCameraX(Ref<PlayerController> target, float endValue, float duration) {
  return TweenLookAngle(target, &PlayerController::lookY, endValue, duration);
}

// Moves the body's yaw onto the pivot so that one tween on the pivot can turn the whole view. The
// yaw is read before the body is reset, or it would be lost. The turn takes half of `duration`.
// With a reference missing, it returns an empty handle and leaves the flags alone.
TweenHandle PlayerController::DoLookCamera(Ref<PlayerController> target,
                                           Ref<SceneObject> destination, float duration) {
  if (!target || !target->camera || !destination) return {};
  PlayerController& self = *target;
  self.animatingCamera = true;
  self.animatingLookAt = true;
  const float yaw = self.transform().LocalEulerAngles().y;
  self.transform().SetLocalRotation(Quat(1, 0, 0, 0));
  SceneObject& pivot = *self.camera;
  pivot.transform().SetLocalEulerAngles({pivot.transform().EulerAngles().x, yaw, 0});
  return self.world()
      .Get<TweenSystem>()
      .LookAt(pivot, destination->transform().Position(), duration * 0.5f)
      .OnComplete([target] {
        if (target) target->FinishLookAt();
      });
}

// Undoes the split made by DoLookCamera: the pivot keeps only the pitch and the body takes the
// yaw, so OnLateFrame carries on from the same view. A pitch read back as 350 is stored as -10.
// The flags are cleared even without a camera, so look input is not left shut out.
void PlayerController::FinishLookAt() {
  if (camera) {
    const Vec3 euler = camera->transform().LocalEulerAngles();
    // Read-back angles lie in [0, 360); the pitch limits work on signed angles, so a view that
    // ends looking up keeps looking up instead of being clamped to straight down.
    lookY = DeltaAngle(0, euler.x);
    lookX = euler.y;
    camera->transform().SetLocalEulerAngles({lookY, 0, 0});
  }
  transform().SetLocalEulerAngles({0, lookX, 0});
  animatingCamera = false;
  animatingLookAt = false;
}

void PlayerController::SetCameraY(float yaw) {
  if (localPlayer) localPlayer->lookX = yaw;
}

void PlayerController::SetCameraX(float pitch) {
  if (localPlayer) localPlayer->lookY = pitch;
}

// Without a player the result is 0, which a caller cannot tell from a real angle of 0.
float PlayerController::GetCameraY() { return localPlayer ? localPlayer->lookX : 0.0f; }

float PlayerController::GetCameraX() { return localPlayer ? localPlayer->lookY : 0.0f; }

void PlayerController::DestroyController() {
  if (localPlayer) localPlayer->world().Remove(*localPlayer);
}

}  // namespace gloam::game
