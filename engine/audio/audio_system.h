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

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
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
  // The gain the mix gives a source, from the volumes and the mute.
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
  std::vector<CaptionLine> captions_;
  double clock_ = 0;  // real time since the World began
};

}  // namespace gloam
