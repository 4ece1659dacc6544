#pragma once
// The audio of one World: the device it plays through, the listener, and the frame steps of
// every audio source.
//
// Which device: chosen once per World, when it is made, from a process-wide setting. Silent by
// default, so that tests, headless runs and playtests never reach for a sound card; the
// windowed game asks for Speakers, and falls back to silent (with one log line) on a machine
// without sound.
//
// Time: sound plays in real time. The silent device advances by the frame's unscaled time, so a
// time scale of 0 (a paused game) does not pause sound; sources pause only when asked
// (AudioSource::Pause). A clip started in one frame therefore reads as playing for exactly its
// length divided by its pitch of real time.
//
// In the frame: at the input step, before any hook runs, the device hears what the last frame
// left (the listener takes the pose the main camera published in the World, each source hands
// over its volume, pitch, loop flag and position), then how much time has passed (the silent
// and loopback devices play that much). Changes made during a frame are therefore heard from the next one on, and a
// pitch change counts from the moment the frame it was made in ended.
//
// Space: the room the listener is in sets the reverb of every spatial voice (SetRoom, blended
// over a second and a half of real time). Walls: a few times a second a ray from the listener to
// each playing spatial source looks for solid colliders between them (not triggers, not the
// source's own object or its parents' and children's); a source behind one eases, in a quarter
// of a second, to muffled: quieter and duller. Sounds not placed in the world are never muffled.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/room_sound.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace gloam {

class AudioSource;
class LoopbackDevice;

enum class AudioBackend {
  Silent,    // keeps time, makes no sound
  Speakers,  // the system's default output, through OpenAL Soft
  Loopback,  // the OpenAL mix rendered into memory (tests)
};

class AudioSystem final : public System {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // The device of Worlds made from now on.
  static void SetBackend(AudioBackend backend);
  static AudioBackend Backend();

  AudioDevice& Device() { return *device_; }
  // The loopback device when this World opened one, else nullptr.
  LoopbackDevice* Loopback() const;

  void Step(FramePhase phase) override;

  // Sources are known from creation to removal.
  void Add(AudioSource& source);
  void Drop(const AudioSource& source);

  // The player's mix: every source is scaled by the master volume and by its group's, looping
  // sources (ambience and music) by `ambience`, all others by `effects`. All 1 by default.
  void SetVolumes(float master, float ambience, float effects);
  // Silences everything without touching any source (a window that lost focus).
  void SetMuted(bool muted) { muted_ = muted; }
  bool Muted() const { return muted_; }
  // Ducking: while a source that ducksAmbience plays, looping sources sink to kDuckGain (in
  // kDuckAttackSeconds), and rise back over kDuckReleaseSeconds after it ends.
  static constexpr float kDuckGain = 0.35f;
  static constexpr float kDuckAttackSeconds = 0.15f;
  static constexpr float kDuckReleaseSeconds = 2.5f;
  float Duck() const { return duck_; }
  // The gain the mix gives a source, from the volumes, the ducking and the mute.
  float MixGain(bool looping) const;
  // Captions: a clip with a caption, or one played by a source with a caption, shows it for the
  // clip's length (a
  // looping clip for as long as the source plays it), with where the sound comes from when the
  // source is placed in the world ("Footsteps (behind)"). The lines showing now, oldest first.
  struct CaptionLine {
    std::string text;
    Ref<AudioSource> source;
    double until;  // real time; a looping clip's line lasts while its source plays
    bool looping;
  };
  void Caption(const AudioSource& source, const SoundClipPtr& clip);
  std::vector<std::string> Captions() const;

  static constexpr float kRoomBlendSeconds = 1.5f;
  static constexpr double kWallCheckSeconds = 0.2;
  // The listener's room from now on, blended in over `seconds` of real time (0: at once).
  void SetRoom(const RoomSound& room, float seconds = kRoomBlendSeconds);
  const RoomSound& Room() const { return room_; }  // as heard now

  // Headphone spatialisation, the player's setting: asked of the device when it differs from
  // what was asked last (a reset of a sound card is heard), and what the device gave is logged.
  void SetHrtf(HrtfMode mode);
  // What the device gave for the last request ("on (headphones detected)"); empty before the
  // first or on a device that has none.
  const std::string& HrtfStatus() const { return hrtfStatus_; }

  // Pauses every source that plays (a paused game); resuming goes on with just those, so a
  // source that was paused before stays paused.
  void PauseAll(bool paused);

 private:
  std::unique_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioSource>> pausedByUs_;
  float master_ = 1;
  float ambience_ = 1;
  float effects_ = 1;
  bool muted_ = false;
  float duck_ = 1;
  std::vector<CaptionLine> captions_;
  double clock_ = 0;  // real time since the World began
  RoomSound room_, roomFrom_, roomTo_;
  float roomBlend_ = 1, roomBlendSeconds_ = 0;  // how far from roomFrom_ to roomTo_, and over how long
  double sinceWallCheck_ = kWallCheckSeconds;   // so the first frame checks
  std::optional<HrtfMode> hrtf_;                // the last request; none yet
  std::string hrtfStatus_;

  void BlendRoom(float seconds);
  void EaseDuck(float seconds);
  void CheckWalls();
  bool BehindWall(const AudioSource& source) const;
};

}  // namespace gloam
