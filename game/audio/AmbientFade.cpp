/*
 * Tweens a source's volume and, for AmbientFade, removes the source and the fader's object when
 * the tween completes. The callbacks hold Refs and test them, because either end may be removed
 * while the fade runs.
 */
#include "game/audio/AmbientFade.h"

namespace gloam::game {

TweenHandle FadeVolume(AudioSource& source, float end, float seconds) {
  const Ref<AudioSource> faded(&source);
  return source.world()
      .Get<TweenSystem>()
      .FloatTo([faded] { return faded ? faded->volume : 0.0f; },
               [faded](float v) {
                 if (faded) faded->volume = v;
               },
               end, seconds)
      .SetEase(Ease::Linear)
      .SetTarget(&source);
}

GLOAM_DESCRIBE(AmbientFade, Component) {
  r.Field("source", &AmbientFade::source);
  r.Operation("FadeOut", &AmbientFade::FadeOut);
  r.Operation("DestroySource", &AmbientFade::DestroySource);
}

void AmbientFade::FadeOut() {
  AudioSource* fading = source.get();
  // With nothing to fade the object goes at once.
  if (!fading) {
    DestroySource();
    return;
  }
  const Ref<AmbientFade> self(this);
  FadeVolume(*fading, 0, kFadeOutSeconds).OnComplete([self] {
    if (self) self->DestroySource();
  });
}

void AmbientFade::DestroySource() {
  // The source may sit on another object, so removing the fader's object alone would leave it
  // behind.
  if (AudioSource* old = source.get()) world().Remove(*old);
  world().Remove(object());
}

}  // namespace gloam::game
