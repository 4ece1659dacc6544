/*
 * Runs one ghost around the isActive flag. StartHaunt sets it; OnEnter and Burn each clear it, so
 * one sending ends in the scare or in the burning, not in both. While it is set, OnFrame steers
 * the agent at the target and drives footsteps and animation from the velocity that results. A
 * ghost burned to death schedules DisableHaunt, which resets burn time and pose and clears the
 * sender's triggered flag.
 */
#include "game/survival/Haunting.h"

#include <cmath>

#include "engine/physics.h"
#include "game/flow/Player.h"
#include "game/survival/FearEvent.h"

namespace gloam::game {

GLOAM_DESCRIBE(Haunting, Component) {
  r.Field("burnDuration", &Haunting::burnDuration);
  r.Field("autoAttack", &Haunting::autoAttack);
  r.Field("burnTime", &Haunting::burnTime);
  r.Field("isActive", &Haunting::isActive);
  r.Field("navAgent", &Haunting::navAgent);
  r.Field("startPos", &Haunting::startPos);
  r.Field("startRotation", &Haunting::startRotation);
  r.Field("target", &Haunting::target);
  r.Field("fearEvent", &Haunting::fearEvent);
  r.Field("footstepsClip", &Haunting::footstepsClip);
  r.Field("isPlaying", &Haunting::isPlaying);
  r.Field("stinger", &Haunting::stinger);
  r.Operation("StartHaunt", &Haunting::StartHaunt);
  r.Operation("Burn", &Haunting::Burn);
  r.Operation("ActivateFooties", &Haunting::ActivateFooties);
  r.Operation("DisableHaunt", &Haunting::DisableHaunt);
}

void Haunting::OnCreate() {
  startPos = transform().Position();
  startRotation = transform().Rotation();
  animator = object().Get<Animator>();
  navAgent = object().Get<NavAgent>();
  playerFootsteps = object().Get<AudioSource>();
  if (!navAgent) world().log().Warning("Haunting on \"" + object().Path() + "\" has no NavAgent beside it");
  object().Activate(false);
}

void Haunting::StartHaunt(Ref<FearEvent> fEvent) {
  fearEvent = fEvent;
  isActive = true;
  if (autoAttack) target = world().FindWithTag("Player");
  if (stinger) stinger->Play();
  Schedule("ActivateFooties", kFootstepsDelay);
}

void Haunting::ActivateFooties() {
  if (!playerFootsteps) return;
  playerFootsteps->clip = footstepsClip;
  playerFootsteps->pitch = kFootstepsPitch;
  playerFootsteps->loop = true;
  playerFootsteps->Play();
}

void Haunting::OnFrame() {
  NavAgent* agent = navAgent.get();
  if (!agent) return;
  // With no chase the goal is the ghost's own position, so the agent stands instead of finishing
  // its last route.
  agent->SetDestination(isActive && target ? target->transform().Position()
                                           : transform().Position());
  const Vec3 velocity = agent->Velocity();
  // Until ActivateFooties has put the footsteps clip in, the source is left alone.
  if (playerFootsteps && footstepsClip && playerFootsteps->clip == footstepsClip) {
    // Height is left out: a velocity of (0.3, 1, 0.4) is 0.5 across the floor, above 0.2, so
    // walking.
    const bool walking = std::hypot(velocity.x, velocity.z) > kWalkingSpeed;
    if (walking && !isPlaying) {
      isPlaying = true;
      playerFootsteps->Play();
    } else if (!walking && isPlaying) {
      isPlaying = false;
      playerFootsteps->Stop();
    }
  }
  if (animator) animator->SetFloat("speed", glm::length(velocity) / kAnimatorSpeedScale);
}

void Haunting::OnEnter(Collider& other) {
  if (!isActive || !other.object().HasTag("Player")) return;
  // Cleared first, so a second contact in the same chase does nothing and Burn stops counting.
  isActive = false;
  SceneObject* prey = target.get();
  if (!prey) return;
  transform().LookAt(prey->transform().Position());
  if (animator) animator->SetBool("attack", true);
  Player::Haunt(this);
}

void Haunting::Burn() {
  if (!isActive) return;
  // Time adds up across breaks in the light. At 0.25 s a frame and a burnDuration of 1, the fourth
  // call reaches 1.0 and the fifth, at 1.25, kills.
  burnTime += world().clock().frameTime;
  if (burnTime <= burnDuration) return;
  isActive = false;
  if (animator) animator->SetBool("dead", true);
  Schedule("DisableHaunt", kDyingTime);
}

void Haunting::DisableHaunt() {
  object().Activate(false);
  burnTime = 0;
  transform().SetPosition(startPos);
  transform().SetRotation(startRotation);
  if (FearEvent* sender = fearEvent.get()) sender->triggered = false;
}

}  // namespace gloam::game
