#pragma once
// A sound that comes now and then, from level data: the house settling, a creak, a door far off,
// a gust, thunder. It waits a random time between minInterval and maxInterval seconds of game
// time (so nothing comes while the game is paused), then moves its object to one of its
// positions, picked at random, and plays its clip once through the object's AudioSource; then it
// waits again. The World's random numbers pick, so a seed gives the same night every run.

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

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Draw();
};

}  // namespace gloam::game
