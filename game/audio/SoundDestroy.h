#pragma once
// Removes a one-shot sound object once its clip has played: on its first frame it schedules
// "DestroySound" after the clip's length, in game time.

#include "engine/audio.h"

namespace gloam::game {

class SoundDestroy : public Component {
  GLOAM_CLASS(SoundDestroy)
 public:
  Ref<AudioSource> source;

  void OnFirstFrame() override;
  void DestroySound();
};

}  // namespace gloam::game
