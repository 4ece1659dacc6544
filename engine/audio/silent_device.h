#pragma once
// A device that plays nothing but keeps time: each voice moves through its clip by the real
// time it is given times its pitch, and ends when it reaches the end (looping voices wrap), so
// that "is it playing" answers as it would with sound. Used for headless runs and machines
// without a sound card.

#include <unordered_map>

#include "engine/audio/audio_device.h"

namespace gloam {

class SilentDevice final : public AudioDevice {
 public:
  std::string Name() const override { return "silent"; }
  VoiceId Start(const SoundClipPtr& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  VoiceState State(VoiceId voice) const override;
  void SetListener(const Vec3&, const Quat&) override {}
  void Advance(double seconds) override;

 private:
  struct Voice {
    SoundClipPtr clip;
    VoiceSettings settings;
    double position = 0;  // seconds into the clip
    bool paused = false;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace gloam
