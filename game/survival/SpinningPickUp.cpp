/*
 * Takes a tapped thing through a timed chain: Tap starts the carry, RotateBattery the spin,
 * TakeBattery the credit and the removal. The first two each schedule the next step for when their
 * tween ends, after 0.5 s and then 2.5 s. Subclasses supply the sound and the credit.
 */
#include "game/survival/SpinningPickUp.h"

#include <glm/geometric.hpp>

#include "engine/tween.h"
#include "game/flow/Player.h"
#include "game/movement/FlyToCamera.h"

namespace gloam::game {

GLOAM_DESCRIBE(SpinningPickUp, Component) {
  r.Field("pickedUp", &SpinningPickUp::pickedUp);
  r.Operation("Tap", &SpinningPickUp::Tap);
  r.Operation("RotateBattery", &SpinningPickUp::RotateBattery);
  r.Operation("TakeBattery", &SpinningPickUp::TakeBattery);
}

namespace {
constexpr float kReach = 2;
constexpr float kCarrySeconds = 0.5f;
constexpr float kSpinSeconds = 2.5f;
const Vec3 kHeldPosition{-0.003f, 0, 0.571f};
const Vec3 kHeldRotation{0, 270, 0};
const Vec3 kHeldScale{0.5062929f};
// As an orientation -720 degrees equals 0, so the turns show only because the tween below runs on
// Euler angles.
const Vec3 kSpunRotation{0, -720, 0};
}  // namespace

void SpinningPickUp::Tap() {
  if (pickedUp) return;
  const Player* player = Player::instance.get();
  if (!player || glm::distance(transform().Position(), player->transform().Position()) > kReach)
    return;
  Player::PlaySound(PickUpSound());
  // Set before the chain starts, so a second tap cannot start another one and credit the thing
  // twice.
  pickedUp = true;
  if (SceneObject* look = object().Child(0))
    look->Activate(false);
  else
    world().log().Warning(object().Path() + ": a pick-up needs a child to switch off");

  FlyToCamera(object(), kHeldPosition, kHeldRotation, kCarrySeconds);
  world().Get<TweenSystem>().ScaleTo(object(), kHeldScale, kCarrySeconds);
  Schedule("RotateBattery", kCarrySeconds);
}

void SpinningPickUp::RotateBattery() {
  world()
      .Get<TweenSystem>()
      .LocalRotateTo(object(), kSpunRotation, kSpinSeconds, RotateMode::Euler)
      .SetEase(Ease::Linear);
  Schedule("TakeBattery", kSpinSeconds);
}

void SpinningPickUp::TakeBattery() {
  Credit();
  world().Remove(object());
}

}  // namespace gloam::game
