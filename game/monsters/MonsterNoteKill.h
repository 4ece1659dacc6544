#pragma once
// The note monster: set loose by the level (its object activated), it follows the player from
// its first frame, wherever the player is, and never gives up. It cannot be burned. The first
// touch of the player stops it and makes the jump scare (Player.HauntBig): the view turns onto
// the monster and the player dies 0.7 s later. It strikes once.

#include "engine/anim.h"
#include "engine/core.h"
#include "engine/nav.h"

namespace gloam::game {

class MonsterNoteKill : public Component {
  GLOAM_CLASS(MonsterNoteKill)
 public:
  Ref<NavAgent> navAgent;
  Ref<Animator> animator;   // bool "attack", float "speed"
  Ref<SceneObject> target;  // the player while hunting
  bool isActive = true;     // can still strike

  static constexpr float kAttackShown = 0.2f;
  static constexpr float kSpeedScale = 3;  // the animator's "speed" is the agent's over this

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEnter(Collider& other) override;

  // Delayed call: the strike's animation flag goes back.
  void ResetAttack();
};

}  // namespace gloam::game
