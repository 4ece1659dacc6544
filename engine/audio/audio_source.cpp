/*
 * Plays a component's sounds as device voices: one main voice, restarted by Play, and a list of
 * one-shots that overlap it. The fields are only wishes until Settings turns them into clamped
 * VoiceSettings, at the start of a voice and again whenever PushSettings runs. Stop, Pause and
 * UnPause act on the main voice and the one-shots together, and leaving the active state stops
 * them all.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace gloam {

GLOAM_DESCRIBE(AudioSource, Component) {
  r.Field("clip", &AudioSource::clip);
  r.Field("volume", &AudioSource::volume).Range(0, FieldRange::kNoMax);
  r.Field("pitch", &AudioSource::pitch).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
  r.Field("loop", &AudioSource::loop);
  r.Field("playAtStart", &AudioSource::playAtStart);
  r.Field("spatial", &AudioSource::spatial);
  r.Field("minDistance", &AudioSource::minDistance);
  r.Field("maxDistance", &AudioSource::maxDistance);
  r.Field("caption", &AudioSource::caption);
  r.Field("ducksAmbience", &AudioSource::ducksAmbience);
  r.ReadOnlyProperty("isPlaying", &AudioSource::IsPlaying);
  r.ReadOnlyProperty("plays", &AudioSource::Plays);
  r.Operation("Play", &AudioSource::Play);
  r.Operation("PlayOneShot", &AudioSource::PlayOneShot);
  r.Operation("Stop", &AudioSource::Stop);
  r.Operation("Pause", &AudioSource::Pause);
  r.Operation("UnPause", &AudioSource::UnPause);
}

AudioDevice& AudioSource::Device() const { return world().Get<AudioSystem>().Device(); }

VoiceSettings AudioSource::Settings(float volumeScale) const {
  VoiceSettings s;
  // The clamp comes before the mix gain: volume 0.8 with scale 2 gives 1.6, held to 1, and the
  // gain then scales that 1. Loop stays false in the result, so one-shots end by themselves;
  // callers set it for the main voice.
  s.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f) * world().Get<AudioSystem>().MixGain(loop);
  s.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  s.spatial = spatial;
  s.position = transform().Position();
  s.minDistance = std::max(minDistance, 0.0f);
  // Keeps the range from inverting: minimum 10 with maximum 5 yields 10 and 10.
  s.maxDistance = std::max(maxDistance, s.minDistance);
  s.muffle = spatial ? muffle_ : 0;
  return s;
}

void AudioSource::EaseMuffle(float seconds) {
  // A linear ramp: a step lasting half of kMuffleSeconds moves the value by 0.5, so going fully
  // from open to muffled takes kMuffleSeconds, and turning back midway continues from the current
  // value.
  const float step = seconds / kMuffleSeconds;
  muffle_ = behindWall_ ? std::min(1.0f, muffle_ + step) : std::max(0.0f, muffle_ - step);
}

void AudioSource::Play() {
  if (!Live()) return;
  AudioDevice& device = Device();
  device.Stop(main_);
  VoiceSettings settings = Settings(1);
  settings.loop = loop;
  main_ = device.Start(clip, settings);
  // Start returns 0 when it cannot play, and then there is neither a caption nor a counted play.
  if (main_) {
    world().Get<AudioSystem>().Caption(*this, clip);
    ++plays_;
  }
  // A paused source that plays again is no longer paused: its one-shots go on too.
  if (paused_) UnPause();
}

void AudioSource::PlayOneShot(SoundClipPtr once, float volumeScale) {
  if (!Live() || !once) return;
  if (const VoiceId voice = Device().Start(once, Settings(volumeScale))) {
    oneShots_.push_back({voice, volumeScale});
    world().Get<AudioSystem>().Caption(*this, once);
    ++plays_;
  }
}

void AudioSource::Stop() {
  AudioDevice& device = Device();
  device.Stop(main_);
  main_ = 0;
  for (const OneShot& shot : oneShots_) device.Stop(shot.voice);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  AudioDevice& device = Device();
  device.SetPaused(main_, true);
  for (const OneShot& shot : oneShots_) device.SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioDevice& device = Device();
  device.SetPaused(main_, false);
  for (const OneShot& shot : oneShots_) device.SetPaused(shot.voice, false);
}

bool AudioSource::IsPlaying() const {
  const AudioDevice& device = Device();
  if (device.State(main_) == VoiceState::Playing) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) {
    return device.State(shot.voice) == VoiceState::Playing;
  });
}

void AudioSource::PushSettings() {
  AudioDevice& device = Device();
  // Ended voices are forgotten before the updates below. Paused ones do not read as Stopped, so
  // they stay and still receive new settings.
  if (main_ && device.State(main_) == VoiceState::Stopped) main_ = 0;
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    return device.State(shot.voice) == VoiceState::Stopped;
  });
  if (main_) {
    VoiceSettings settings = Settings(1);
    settings.loop = loop;
    device.Update(main_, settings);
  }
  // Each shot keeps its own scale, so a later change of the source's volume still applies in
  // proportion, up to the clamp.
  for (const OneShot& shot : oneShots_) device.Update(shot.voice, Settings(shot.volumeScale));
}

void AudioSource::OnCreate() { world().Get<AudioSystem>().Add(*this); }

void AudioSource::OnActivate() {
  if (playAtStart) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

void AudioSource::OnRemove() {
  Stop();
  world().Get<AudioSystem>().Drop(*this);
}

}  // namespace gloam
