/*
 * Looks up the AudioSource on its own object, takes the clip's length as a delay and lets the
 * scheduled DestroySound remove the whole object. Without a source or a clip the delay stays 0.
 */
#include "game/audio/SoundDestroy.h"

namespace gloam::game {

GLOAM_DESCRIBE(SoundDestroy, Component) {
  r.Field("source", &SoundDestroy::source);
  r.Operation("DestroySound", &SoundDestroy::DestroySound);
}

void SoundDestroy::OnFirstFrame() {
  source = object().Get<AudioSource>();
  float seconds = 0;
  if (source && source->clip)
    seconds = static_cast<float>(source->clip->Length());
  else
    world().log().Warning(object().Path() + "/SoundDestroy: no audio source with a clip; removed at once");
  Schedule("DestroySound", seconds);
}

void SoundDestroy::DestroySound() { world().Remove(object()); }

}  // namespace gloam::game
