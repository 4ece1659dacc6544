#pragma once
// The player's life in the game scene, from waking up to death. The first frame starts the
// introduction (no movement or look while the get-up sound plays); 8.2 s later control is handed
// over and 0.6 s after that the flashlight comes on. A kill takes control away, levels the view,
// writes the survival time and, unless the caller plays its own, a random death animation
// followed by the death screen and, 7 s later, the restart button.
//
// Every step of these sequences is a delayed call by operation name, so they pause with the time
// scale and stay pending through a death. Other subsystems reach the live player through the
// class-wide operations (Kill, PlayAnim, PlaySound, ShowDeathScreenDelay).

#include <string>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"
#include "game/flow/DeathCause.h"

namespace gloam::game {

class Haunting;

class Player : public Component {
  GLOAM_CLASS(Player)
 public:
  static Ref<Player> instance;

  Ref<SceneObject> notesController;  // the notes screen, carrying a NotesController
  Ref<SceneObject> restartButton;
  Ref<SceneObject> flashLight;
  Ref<SceneObject> startLight;  // lit during the introduction
  Ref<Text> youSurvivedFor;
  Ref<Text> causeText;  // on the death screen: what killed the player, and a tip
  Ref<AudioSource> playerSource;
  SoundClipPtr getUpSound;
  SoundClipPtr deadSound;  // plays on the audio source of the player's own object
  Ref<SceneObject> deadImage;
  Ref<Animator> cameraAnimator;  // the states it plays lie in its "Base Layer"
  bool playAnim = true;          // whether KillInternal plays the random death animation
  DeathCause causeOfDeath = DeathCause::Unknown;  // the first cause named while alive

  void OnFirstFrame() override;

  static void Kill(bool playDeathAnim);
  // Names what is killing the player, before the kill; later causes of the same death are ignored.
  static void Blame(DeathCause cause);
  // The jump scare of whatever caught the player: control goes, the view turns onto `haunt` and
  // the player dies 0.7 s later with the death animation.
  static void HauntBig(Ref<SceneObject> haunt);
  // The same jump scare for a haunting that caught the player.
  static void Haunt(Ref<Haunting> haunt);
  void KillInternal();
  static void PlayAnim(std::string which);
  static void PlaySound(SoundClipPtr clip);
  static void ShowDeathScreenDelay(float delay);

  // Delayed calls.
  void StartGame();
  void SayDialogue();
  void StartFlashLight();
  void ShowDeathScreen();
  void RestartGame();
  void EnableRestartButton();

  void LoadStartScene();

 private:
  void PlayDeathAnim();
  void JumpScare(const SceneObject& haunt);
  // deadSound, once, on the audio source of the player's own object.
  void PlayDeadSound();
  // The live instance for a class-wide operation; logs and answers null when there is none.
  static Player* Live(const char* operation);
};

}  // namespace gloam::game
