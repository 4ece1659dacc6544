#pragma once
// A component that plays sound clips: one main clip (`clip`, started by Play, looping if
// `loop`) and any number of one-shots on top (PlayOneShot). Volume and pitch apply to both and
// may change while they play; the device hears of changes at the start of the next frame.
//
// `playAtStart` plays `clip` whenever the source becomes active (creation on an active object
// included); it is off by default, so a source stays silent until something plays it.
// Deactivating the source or its object, or removing it, stops everything it plays.

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core.h"

namespace gloam {

class AudioSource : public Component {
  GLOAM_CLASS(AudioSource)
 public:
  SoundClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, clamped to [kMinPitch, kMaxPitch] (OpenAL needs > 0)
  bool loop = false;
  bool playAtStart = false;
  bool spatial = false;  // placed at this object and quieter with distance (mono clips only)
  float minDistance = 1;
  float maxDistance = 500;
  bool ducksAmbience = false;  // while it plays, the looping sounds sink (a scare's sting)
  // What the sound means, for players who read captions ("Footsteps", "A door creaks"); shown
  // while a clip of this source plays, unless the clip has a caption of its own. Empty: the
  // source's sounds need none.
  std::string caption;

  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 10;

  // Starts `clip` from its beginning, restarting it if it is playing. Ignored on an inactive
  // source.
  void Play();
  // Plays `once` a single time on top of whatever plays, at `volume` × `volumeScale`, without
  // touching `clip` or the main clip.
  void PlayOneShot(SoundClipPtr once, float volumeScale);
  void Stop();
  // Pausing holds the main clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // True while the main clip or a one-shot still sounds; false while paused.
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // How many sounds this source has started (Play and PlayOneShot), for playtests.
  int Plays() const { return plays_; }

  // The current settings go to the voices; the AudioSystem calls it once a frame.
  void PushSettings();
  // Heard through a wall or not, as the AudioSystem finds a few times a second; the muffle
  // eases towards it (0 in the open, 1 behind a wall) over kMuffleSeconds of real time.
  static constexpr float kMuffleSeconds = 0.25f;
  void SetBehindWall(bool behind) { behindWall_ = behind; }
  void EaseMuffle(float seconds);
  float Muffle() const { return muffle_; }

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnRemove() override;

 private:
  int plays_ = 0;
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  VoiceSettings Settings(float volumeScale) const;
  AudioDevice& Device() const;

  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  bool behindWall_ = false;
  float muffle_ = 0;
};

}  // namespace gloam
