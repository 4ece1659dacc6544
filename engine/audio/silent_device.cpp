/*
 * Tracks playback positions without producing sound. A voice exists in the map only while it is
 * playing or paused, so a missing id means stopped, and calls on an ended voice do nothing. Time
 * moves only in Advance.
 */
#include "engine/audio/silent_device.h"

#include <cmath>

namespace gloam {

VoiceId SilentDevice::Start(const SoundClipPtr& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  // Ids count up from 1, which leaves 0 to mean that nothing was started.
  const VoiceId id = nextId_++;
  // An empty clip is over as soon as it starts.
  if (clip->Frames() > 0) voices_.emplace(id, Voice{clip, settings});
  return id;
}

void SilentDevice::Update(VoiceId voice, const VoiceSettings& settings) {
  if (const auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

void SilentDevice::SetPaused(VoiceId voice, bool paused) {
  if (const auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

VoiceState SilentDevice::State(VoiceId voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return VoiceState::Stopped;
  return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void SilentDevice::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) {
      const double length = v.clip->Length();
      // At pitch 2, half a second of real time moves one second through the clip.
      v.position += seconds * v.settings.pitch;
      if (v.position >= length) {
        if (!v.settings.loop) {
          it = voices_.erase(it);
          continue;
        }
        // Keeps the overshoot: in a 2 s clip, 1.9 plus 0.3 wraps to 0.2. The length is never zero
        // here, because Start stores no empty clips.
        v.position = std::fmod(v.position, length);
      }
    }
    ++it;
  }
}

}  // namespace gloam
