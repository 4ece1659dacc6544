#pragma once
// What an AudioSystem plays through: voices (one clip each, playing once or looping) and a
// listener. The real OpenAL device, its loopback twin for tests, and the silent device all
// implement it. A voice that ended is forgotten by the device; its id then reads as stopped.

#include <cstdint>
#include <string>

#include "engine/audio/room_sound.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/math.h"

namespace gloam {

using VoiceId = std::uint64_t;  // 0 names no voice

struct VoiceSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // > 0; playback speed, so a clip lasts Length() / pitch
  bool loop = false;
  bool spatial = false;  // placed at `position` and quieter with distance, else heard as is
  Vec3 position{0, 0, 0};
  float minDistance = 1;    // full volume up to here
  float maxDistance = 500;  // no further fall-off beyond here
  // 0 heard in the open, up to 1 heard through a wall: quieter, and duller above 2 kHz
  // (a device without filters leaves the voice as it is).
  float muffle = 0;
};

enum class VoiceState { Stopped, Playing, Paused };

// Headphone spatialisation (HRTF): the mix filtered as a head and ears would hear it, so that on
// headphones a sound behind or above is heard there; on speakers it only colours the sound.
// Automatic leaves it to the output (on when it reports headphones).
enum class HrtfMode { Auto, On, Off };

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // For the log: "silent", "OpenAL Soft (name of the output)".
  virtual std::string Name() const = 0;
  // Starts the clip from its beginning; returns 0 when it cannot (no clip, no free voice).
  virtual VoiceId Start(const SoundClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual VoiceState State(VoiceId voice) const = 0;
  // The ears: world position and rotation (forward is +Z, up +Y).
  virtual void SetListener(const Vec3& position, const Quat& rotation) = 0;
  // The room the listener is in: the reverberation of spatial voices. A device without
  // effects plays every room dry.
  virtual void SetRoom(const RoomSound& room) { (void)room; }
  // Asks the output for headphone spatialisation; returns what it gave ("on", "off (...)"), or
  // an empty text from a device that has none to give.
  virtual std::string SetHrtf(HrtfMode mode) {
    (void)mode;
    return {};
  }
  // `seconds` of real time have passed since the last call. A device with its own clock (a
  // sound card) only tidies up; the others play that much.
  virtual void Advance(double seconds) = 0;
};

}  // namespace gloam
