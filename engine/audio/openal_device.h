#pragma once
// Voices on OpenAL Soft: one AL source per voice (sources are reused), one AL buffer per clip
// (uploaded on first use and kept while the device lives). OpenAL is right-handed with -Z
// forward; the engine's +Z forward is mirrored on the way in.
//
// OpenAL has one current context per process; each call makes this device's context current
// first, so several devices (several Worlds, or a test's loopback beside a game) can coexist.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/openal_effects.h"

namespace gloam {

class OpenAlDevice : public AudioDevice {
 public:
  // The listener's gain: the whole mix's level. Sources top out at a gain of 1 and the game's
  // clips peak well under full scale, so the mix is lifted here to play at about -16 LUFS.
  static constexpr float kOutputGain = 4.4f;
  // With headphone spatialisation on, the head's filters lift what sounds from in front (a
  // stinger's shriek by 4 dB at its peak); the mix is trimmed by this so it still does not clip.
  static constexpr float kHrtfTrim = 0.7f;

  // The system's default output; nullptr (and the reason in `whyNot`) when there is none.
  static std::unique_ptr<OpenAlDevice> OpenDefault(std::string& whyNot);
  ~OpenAlDevice() override;

  std::string Name() const override { return name_; }
  VoiceId Start(const SoundClipPtr& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  VoiceState State(VoiceId voice) const override;
  void SetListener(const Vec3& position, const Quat& rotation) override;
  void SetRoom(const RoomSound& room) override;
  // Resets the output with the mode's request (ALC_SOFT_HRTF) and reports the status it gives.
  std::string SetHrtf(HrtfMode mode) override;
  // The request for a mode, as attribute and value: automatic leaves it to the output, except on
  // a loopback mix, which has no headphones to find and keeps plain panning unless asked.
  static std::vector<ALCint> HrtfAttributes(HrtfMode mode, bool loopback);
  // The sound card keeps its own time; this only takes back the sources of ended voices.
  void Advance(double seconds) override;

 protected:
  // Takes ownership of both; the context is created on the device.
  OpenAlDevice(ALCdevice* device, ALCcontext* context, std::string name);
  void MakeCurrent() const;
  ALCdevice* Device() const { return device_; }
  // The attributes a reset for the mode is given, without the closing 0 (a loopback mix states
  // its format again beside the request).
  virtual std::vector<ALCint> ResetAttributes(HrtfMode mode) const { return HrtfAttributes(mode, false); }

 private:
  ALuint BufferFor(const SoundClipPtr& clip);
  void Release(ALuint source);
  void Apply(ALuint source, const VoiceSettings& settings);

  ALCdevice* device_;
  ALCcontext* context_;
  std::string name_;
  std::unique_ptr<OpenAlEffects> effects_;  // made and released while the context lives
  std::unordered_map<const SoundClip*, std::pair<SoundClipPtr, ALuint>> buffers_;
  std::unordered_map<VoiceId, ALuint> voices_;
  std::vector<ALuint> idleSources_;
  VoiceId nextId_ = 1;
};

}  // namespace gloam
