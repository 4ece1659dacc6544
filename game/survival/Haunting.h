#pragma once
// A ghost hidden in the level until a fear event or a scripted event sends it. It hides itself
// when created, remembering where it stands. Sent, it chases the player with its NavAgent (or
// stands, without autoAttack), its footsteps loop starting 1.8 s later at a raised pitch and
// following its speed, and its stinger (if it has one) sounds as it is sent; touching the player
// through its trigger volume makes the jump scare (Player.Haunt). The focused beam burns it
// (Burn, once per frame of light): past burnDuration seconds in all it dies and, 1.3 s later,
// hides again at its start, ready to be sent again.

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/nav.h"

namespace gloam::game {

class FearEvent;

class Haunting : public Component {
  GLOAM_CLASS(Haunting)
 public:
  static constexpr float kFootstepsDelay = 1.8f;
  static constexpr float kFootstepsPitch = 1.4f;
  static constexpr float kWalkingSpeed = 0.2f;  // horizontal m/s above which footsteps sound
  static constexpr float kAnimatorSpeedScale = 2.5f;
  static constexpr float kDyingTime = 1.3f;

  float burnDuration = 1.0f;
  bool autoAttack = true;
  float burnTime = 0;
  bool isActive = true;
  Ref<Animator> animator;  // float "speed", bools "attack" and "dead"
  Ref<NavAgent> navAgent;
  Vec3 startPos{0, 0, 0};
  Quat startRotation{1, 0, 0, 0};
  Ref<SceneObject> target;    // the player while chasing
  Ref<FearEvent> fearEvent;   // the fear event that sent it; empty for a scripted start
  SoundClipPtr footstepsClip;
  bool isPlaying = false;     // the footsteps are known to be playing
  Ref<AudioSource> playerFootsteps;
  Ref<AudioSource> stinger;   // plays as the ghost is sent

  void OnCreate() override;
  void OnFrame() override;
  void OnEnter(Collider& other) override;

  void StartHaunt(Ref<FearEvent> fEvent);
  void Burn();
  // Delayed calls.
  void ActivateFooties();
  void DisableHaunt();
};

}  // namespace gloam::game
