#pragma once
// Lightning now and then through the windows: after random intervals (minInterval to
// maxInterval seconds of game time from the end of one flash to the start of the next) the listed
// window lights flare by `boost` over their own intensity and the listed panes glow with `glow`
// added to their emission, in two quick strokes over kFlashSeconds, then fall back to what they
// were. Each flash starts with `onFlash` (end actions), which the thunder follows; class-wide,
// `flashes` counts the flashes of the run and `lastFlash` is the scene time the last one began.
// The intervals come from random numbers of its own (`seed`), so the weather leaves the rest of
// the run's draws alone.
//
// The flare rides on the lights the windows already have, so lightning costs no extra light per
// pixel. Lights and panes switched off by others stay off; what they were is read at each flash.

#include "engine/core.h"
#include "engine/render.h"

#include <vector>

namespace gloam::game {

class Lightning : public Component {
  GLOAM_CLASS(Lightning)
 public:
  static constexpr float kFlashSeconds = 0.45f;

  std::vector<Ref<Light>> lights;
  std::vector<Ref<Model>> panes;
  float boost = 2.5f;
  Color glow{0.5f, 0.55f, 0.7f, 1};
  float minInterval = 20;
  float maxInterval = 50;
  int seed = 1;
  EndActions onFlash;

  static int flashes;
  static float lastFlash;

  // Starts a flash now (level data and playtests may call it).
  void Flash();
  // The strength of a flash `t` seconds after it began: 0 outside it, 1 at its peaks.
  static float Stroke(float t);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Apply(float strength);
  float NextInterval();

  Random random_;
  float untilNext_ = 0;
  float sinceFlash_ = -1;  // negative: no flash under way
  std::vector<float> lightBase_;
  std::vector<Color> paneBase_;
};

}  // namespace gloam::game
