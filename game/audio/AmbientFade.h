#pragma once
// Fades an old ambient loop out: its volume sinks linearly to silence in 5 seconds, then the
// source and this fader's object are removed. Lives on copies of the manager's fader template.

#include "engine/audio.h"
#include "engine/tween.h"

namespace gloam::game {

// A linear tween of the source's volume to `end`; it stops by itself once the source is removed.
TweenHandle FadeVolume(AudioSource& source, float end, float seconds);

class AmbientFade : public Component {
  GLOAM_CLASS(AmbientFade)
 public:
  static constexpr float kFadeOutSeconds = 5;

  Ref<AudioSource> source;

  void FadeOut();
  // The fade's completion action.
  void DestroySource();
};

}  // namespace gloam::game
