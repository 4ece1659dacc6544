#pragma once
// The big monster set piece. Its marker (MonsterActivate) starts the event: the monster walks to
// the marker at the door, strikes it at 2 s and hunts the player from 3 s on, when the focus mode
// is handed to the player. Touching the player then kills at once. Half a second of focused
// beam in all (Burn, once per frame of contact, from any moment of the event) drives it off: its
// burnable sphere collider goes, it runs to the level's run-off point and vanishes 7 s later,
// while the player's camera plays the fall-and-get-up and the focus mode stays locked until
// control is given back at 7.5 s.

#include "engine/anim.h"
#include "engine/core.h"
#include "engine/nav.h"

namespace gloam::game {

class BigMonsterController : public Component {
  GLOAM_CLASS(BigMonsterController)
 public:
  // The monster whose event has started; empty until then.
  static Ref<BigMonsterController> instance;

  // bool "attack", float "speed"; where its controller has them, also bool "burning" (the beam
  // touched it this frame or the last) and bool "dead" (driven off), for the flinch and the flight.
  Ref<Animator> animationController;
  Ref<NavAgent> navAgent;
  bool isChasing = false;
  float burnTime = 0.5f;  // seconds of focused light it still withstands

  static constexpr float kBreakDoor = 2;
  static constexpr float kChaseAfterStrike = 1;
  static constexpr float kAttackShown = 0.2f;
  static constexpr float kDeathScreenAfterCatch = 3;
  static constexpr float kRunOffSpeed = 2.5f;
  static constexpr float kRunOffAcceleration = 1.5f;
  static constexpr float kGoneAfterBurn = 7;
  static constexpr float kControlAfterBurn = 7.5f;
  // The animator's "speed" is the agent's speed over this.
  static constexpr float kSpeedScale = 3;
  // Where it runs when driven off: a point of the game scene's ground floor.
  static const Vec3 kRunOffPoint;

  void OnCreate() override;
  void OnFrame() override;
  void OnEnter(Collider& other) override;

  void StartEvent();
  void Burn();

  // Delayed calls: the steps of the event.
  void BreakDoor();
  void ContinueChase();
  void StopAttacking();
  void FinishRunOff();
  void RegiveControll();

 private:
  // Sets one of the optional bools, when the animator's controller has it.
  void SetOptional(const char* name, bool value);

  int litFrames_ = 0;  // frames for which the beam's last touch still counts as burning
  bool burning_ = false;

  void PlayGetUpAnim();
  void DriveOff();
  void SetAttack(bool attack);
  void GoTo(const Vec3& destination);
};

}  // namespace gloam::game
