#pragma once
// The ambient bed of the level. Entering a zone cross-fades to that zone's loops, all of its
// clips layered (parts of different lengths, so that the bed never comes round to the same
// samples for as long as their lengths have no short common multiple): a new source on this
// object for each rises from silence to 0.6 times the zone's volume in 3 seconds, while for each
// old source a copy of the sourceFader template takes it and sinks it to silence in 5 seconds
// before removing it. Several old loops may be fading at once. A zone with a room sets the
// listener's reverb (AudioSystem::SetRoom). The object is the parent of the AmbientZone volumes.

#include <vector>

#include "engine/audio.h"
#include "game/audio/AmbientZoneClips.h"

namespace gloam::game {

class AmbientManager : public Component {
  GLOAM_CLASS(AmbientManager)
 public:
  static constexpr float kVolume = 0.6f;
  static constexpr float kFadeInSeconds = 3;

  std::vector<AmbientZoneClips> zones;  // by zone id, from 0
  Ref<SceneObject> sourceFader;         // a template with an AmbientFade
  Ref<AudioSource> curSource;               // the zone's first clip
  std::vector<Ref<AudioSource>> curLayers;  // the zone's other clips, in order
  int curZone = -1;

  void OnCreate() override;
  // Switches the loop to zone `which`; the current zone again changes nothing. A zone id
  // outside `zones` is a level-data error: logged, and the loop stays as it is.
  void EnterZone(int which);

 private:
  void FadeOutCurrent();
  void FadeOut(AudioSource& old);
  AudioSource& StartLoop(const SoundClipPtr& clip, float volume);
};

}  // namespace gloam::game
