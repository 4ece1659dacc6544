/*
 * Runs two kinds of countdown in OnFrame, the repeating wait and the list of cued ones; both are
 * filled by Draw and both end in Play. OnFirstFrame stores the source's pitch before the first
 * play, since Play computes each jittered pitch from it.
 */
#include "game/audio/RandomOneShot.h"

#include <algorithm>

namespace gloam::game {

GLOAM_DESCRIBE(RandomOneShot, Component) {
  r.Field("clip", &RandomOneShot::clip);
  r.Field("minInterval", &RandomOneShot::minInterval).Range(0.1, FieldRange::kNoMax);
  r.Field("maxInterval", &RandomOneShot::maxInterval).Range(0.1, FieldRange::kNoMax);
  r.Field("positions", &RandomOneShot::positions);
  r.Field("wait", &RandomOneShot::wait);
  r.Field("cued", &RandomOneShot::cued);
  r.Field("pitchJitter", &RandomOneShot::pitchJitter).Range(0, 0.5);
  r.Operation("Cue", &RandomOneShot::Cue);
}

void RandomOneShot::OnFirstFrame() {
  if (maxInterval < minInterval)
    world().log().Warning(object().Path() + "/RandomOneShot: maxInterval " + std::to_string(maxInterval) +
                          " is below minInterval " + std::to_string(minInterval) + "; minInterval is used");
  if (const AudioSource* source = object().Get<AudioSource>()) ownPitch_ = source->pitch;
  else world().log().Warning(object().Path() + "/RandomOneShot: no AudioSource beside it; it stays silent");
  if (!cued) wait = Draw();
}

// A maxInterval below minInterval is raised to it, so 10 and 5 draw from 10 to 10 and not from a
// reversed range.
float RandomOneShot::Draw() { return world().random().Range(minInterval, std::max(minInterval, maxInterval)); }

void RandomOneShot::Cue() { cues_.push_back(Draw()); }

void RandomOneShot::OnFrame() {
  const float dt = world().clock().frameTime;
  for (float& left : cues_) left -= dt;
  // Counted before the erase, which loses the number: two cues that run out in one frame give two
  // plays.
  const auto due = std::count_if(cues_.begin(), cues_.end(), [](float left) { return left <= 0; });
  std::erase_if(cues_, [](float left) { return left <= 0; });
  for (auto i = due; i > 0; --i) Play();
  if (cued) return;
  wait -= dt;
  if (wait > 0) return;
  wait = Draw();
  Play();
}

void RandomOneShot::Play() {
  AudioSource* source = object().Get<AudioSource>();
  if (!source || !clip) return;
  if (!positions.empty()) {
    const int pick = world().random().Range(0, static_cast<int>(positions.size()));
    transform().SetPosition(positions[static_cast<std::size_t>(pick)]);
  }
  // Scaled from the stored pitch, not the current one, so jitter does not build up: 0.1 on a pitch
  // of 1 stays between 0.9 and 1.1.
  if (pitchJitter > 0) source->pitch = ownPitch_ * (1 + world().random().Range(-pitchJitter, pitchJitter));
  source->PlayOneShot(clip, 1);
}

}  // namespace gloam::game
