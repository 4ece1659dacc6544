/*
 * Runs a monster through a timed sequence: it strikes, chases the viewer's camera, and ends by
 * catching the player or being burnt away. The steps hand over to each other through Schedule,
 * while isChasing decides whether the frame update steers and whether contact counts as a catch.
 * Burn drains burnTime, and reaching zero ends the hunt for good.
 */
#include "game/monsters/BigMonsterController.h"

#include "engine/physics.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/camera.h"
#include "game/flow/Player.h"
#include "game/movement/PlayerController.h"
#include "game/scripting/EventSteps.h"
#include "game/survival/BatteryBar.h"

namespace gloam::game {

Ref<BigMonsterController> BigMonsterController::instance;
const Vec3 BigMonsterController::kRunOffPoint{25, 1, -4};

GLOAM_DESCRIBE(BigMonsterController, Component) {
  r.ClassWide("instance", &BigMonsterController::instance);
  r.Field("animationController", &BigMonsterController::animationController);
  r.Field("navAgent", &BigMonsterController::navAgent);
  r.Field("isChasing", &BigMonsterController::isChasing);
  r.Field("burnTime", &BigMonsterController::burnTime);
  // Schedule calls below name several of these operations as strings, so a rename has to change
  // both places.
  r.Operation("StartEvent", &BigMonsterController::StartEvent);
  r.Operation("Burn", &BigMonsterController::Burn);
  r.Operation("BreakDoor", &BigMonsterController::BreakDoor);
  r.Operation("ContinueChase", &BigMonsterController::ContinueChase);
  r.Operation("StopAttacking", &BigMonsterController::StopAttacking);
  r.Operation("FinishRunOff", &BigMonsterController::FinishRunOff);
  r.Operation("RegiveControll", &BigMonsterController::RegiveControll);
}

// Without an agent the monster stands where it is; the level data lacks it.
void BigMonsterController::OnCreate() {
  if (!navAgent) world().log().Warning(object().Path() + ": BigMonsterController has no navAgent");
}

void BigMonsterController::OnFrame() {
  // The destination is renewed each frame of the chase, so code that sends the monster elsewhere
  // must clear isChasing first.
  if (isChasing)
    if (const Camera* camera = Camera::Viewer()) GoTo(camera->transform().Position());
  if (animationController && navAgent)
    animationController->SetFloat("speed", glm::length(navAgent->Velocity()) / kSpeedScale);
  // Two frames, so that the beam's frames and this one may come in either order.
  const bool burning = litFrames_ > 0;
  if (burning != burning_) {
    burning_ = burning;
    SetOptional("burning", burning);
  }
  // Counted down after the comparison: one Burn sets 2, the next two updates see 2 and 1 and stay
  // burning, and the third sees 0 and clears the flag.
  if (litFrames_ > 0) --litFrames_;
}

// Clearing isChasing makes further contacts do nothing, so one chase gives one death. Its own
// position as destination replaces the last chase target.
void BigMonsterController::OnEnter(Collider& other) {
  if (!isChasing || !IsPlayer(other)) return;
  world().log().Line("MonsterCatch");
  isChasing = false;
  GoTo(transform().Position());
  SetAttack(true);
  Player::Blame(DeathCause::Monster);
  Player::Kill(false);
  Player::ShowDeathScreenDelay(kDeathScreenAfterCatch);
  Schedule("StopAttacking", kAttackShown);
}

// The instance is set here rather than on creation, so it refers to the monster whose event
// started last.
void BigMonsterController::StartEvent() {
  instance = this;
  Schedule("BreakDoor", kBreakDoor);
}

void BigMonsterController::BreakDoor() {
  SetAttack(true);
  Schedule("ContinueChase", kChaseAfterStrike);
}

void BigMonsterController::ContinueChase() {
  SetAttack(false);
  // Driven off during the approach, it must not hunt again, unburnable now, nor hand back the
  // focus that the drive-off locked.
  if (burnTime <= 0) return;
  isChasing = true;
  BatteryBar::hasControl = true;
}

void BigMonsterController::StopAttacking() { SetAttack(false); }

// Called for each frame of light. The drain adds up over separate exposures, as nothing here
// refills burnTime: with 0.05 left and frames of 0.02, the third call drives the monster off.
void BigMonsterController::Burn() {
  world().log().Line("Burning");
  litFrames_ = 2;
  burnTime -= world().clock().frameTime;
  if (burnTime > 0) return;
  DriveOff();
}

void BigMonsterController::DriveOff() {
  // Only this collider lies on the burnable layer: once it is gone the beam finds the monster no
  // more, so the drive-off happens once.
  if (auto* burnable = object().FindBelow<SphereCollider>(true)) world().Remove(*burnable);
  isChasing = false;
  if (navAgent) {
    navAgent->speed = kRunOffSpeed;
    navAgent->acceleration = kRunOffAcceleration;
  }
  GoTo(kRunOffPoint);
  SetOptional("dead", true);
  Schedule("FinishRunOff", kGoneAfterBurn);
  PlayGetUpAnim();
  if (BatteryBar* bar = BatteryBar::instance.get()) bar->OnFocusClick();
  BatteryBar::hasControl = false;
}

void BigMonsterController::FinishRunOff() { object().Activate(false); }

// Control comes back only through the scheduled call, which also undoes the hasControl lock that
// DriveOff sets after this returns.
void BigMonsterController::PlayGetUpAnim() {
  Player::PlayAnim("CreepyMonsterSaveAndGetUp");
  Schedule("RegiveControll", kControlAfterBurn);
}

void BigMonsterController::RegiveControll() {
  PlayerController::canMove = true;
  PlayerController::canLook = true;
  BatteryBar::hasControl = true;
}

void BigMonsterController::SetAttack(bool attack) {
  if (animationController) animationController->SetBool("attack", attack);
}

// For parameters that an animation controller may lack: a missing one is skipped, whereas
// SetAttack sets its parameter without checking.
void BigMonsterController::SetOptional(const char* name, bool value) {
  if (animationController && animationController->Params().contains(name))
    animationController->SetBool(name, value);
}

void BigMonsterController::GoTo(const Vec3& destination) {
  if (navAgent) navAgent->SetDestination(destination);
}

}  // namespace gloam::game
