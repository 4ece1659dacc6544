#pragma once
// A sound that comes now and then, from level data: the house settling, a creak, a door far off,
// a gust, thunder. It waits a random time between minInterval and maxInterval seconds of game
// time (so nothing comes while the game is paused), then moves its object to one of its
// positions, picked at random, and plays its clip once through the object's AudioSource; then it
// waits again. The World's random numbers pick, so a seed gives the same night every run.
//
// Each Cue plays it once more, after a wait drawn the same way (thunder after its lightning);
// cues that come while others wait each keep their own. A cued one comes only after Cues.

#include <vector>

#include "engine/audio.h"

namespace gloam::game {

class RandomOneShot : public Component {
  GLOAM_CLASS(RandomOneShot)
 public:
  SoundClipPtr clip;
  float minInterval = 10;
  float maxInterval = 30;
  std::vector<Vec3> positions;  // world positions; none: where the object stands
  float wait = 0;               // seconds until the next one, drawn on the first frame
  bool cued = false;            // plays only after a Cue
  // Each play's pitch (and so its length) is the source's own times 1 +- up to this, drawn at
  // random, so one clip gives many takes. 0: always the source's own.
  float pitchJitter = 0;

  // Plays it once after a wait between the intervals (level data calls it as an end action).
  void Cue();

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float Draw();
  void Play();

  std::vector<float> cues_;  // seconds until each cued one
  float ownPitch_ = 1;       // the source's pitch before any jitter
};

}  // namespace gloam::game
