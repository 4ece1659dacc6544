#pragma once
// The player's fear on the head-up display, from 0 (calm) to 1 (full fear). It rises while the
// flashlight is out (full in 40 s) or weak (below 0.3 of its charge, full in about 167 s), sinks
// very slowly while the light is strong, and jumps when scripted events add to it. Full fear asks
// the level's FearEvent for a haunting: once one is sent fear drops to one half, while none can be
// sent it sits just below full and tries again when it gets there. Above one half the player
// breathes, louder and higher with fear. Pills lower fear by 0.3; a text counts the pills held.
// The bar's own rectangle eases towards the level in x.

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class FearBar : public Component {
  GLOAM_CLASS(FearBar)
 public:
  static Ref<FearBar> instance;
  static float ammount;  // the fear level; a new scene's meter starts it at 0

  Ref<Text> pillCount;
  // Run time.
  Ref<UIRect> imageTransform;  // the bar's own rectangle, scaled in x towards the fear level
  int pillNum = 0;             // pills held
  Ref<AudioSource> breatheAudio;
  SoundClipPtr itemPickUp;  // played when a pill is picked up or taken

  void OnFirstFrame() override;
  void OnFrame() override;

  // Raises fear; at 1 or more it clamps to 1 and runs the full-fear step at once.
  static void AddFear(float value);
  // Asks the fear event for a haunting and lowers fear to 0.5 (sent) or 0.95 (none sent).
  void DoFearEvent();
  // Takes a pill: 0.3 less fear, never below 0; nothing without one.
  void UsePill();
  // One more pill for the live meter.
  static void PickUpPill();

 private:
  void FollowTheLight(float dt);
  void Breathe();
  void EaseBar(float dt);
  void ShowCount();
};

}  // namespace gloam::game
