#pragma once
// The ambient loop of the level. Entering a zone cross-fades to that zone's loop: a new source on
// this object rises from silence to 0.6 in 3 seconds, while a copy of the sourceFader template
// takes the old source and sinks it to silence in 5 seconds before removing it. Several old loops
// may be fading at once. The object is the parent of the AmbientZone volumes.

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
  Ref<AudioSource> curSource;
  int curZone = -1;

  void OnCreate() override;
  // Switches the loop to zone `which`; the current zone again changes nothing. A zone id
  // outside `zones` is a level-data error: logged, and the loop stays as it is.
  void EnterZone(int which);

 private:
  void FadeOutCurrent();
};

}  // namespace gloam::game
