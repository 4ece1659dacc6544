#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/loopback_device.h"
#include "engine/audio/silent_device.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace gloam {

namespace {

const SystemRegistrar<AudioSystem> registrar(0);

AudioBackend& ChosenBackend() {
  static AudioBackend backend = AudioBackend::Silent;
  return backend;
}

std::unique_ptr<AudioDevice> OpenDevice(AudioBackend backend, Log& log) {
  switch (backend) {
    case AudioBackend::Silent:
      break;
    case AudioBackend::Speakers: {
      std::string whyNot;
      if (auto device = OpenAlDevice::OpenDefault(whyNot)) return device;
      log.Line("Audio: " + whyNot + "; playing silently");
      break;
    }
    case AudioBackend::Loopback:
      return LoopbackDevice::Open();
  }
  return std::make_unique<SilentDevice>();
}

}  // namespace

AudioSystem::AudioSystem(World& world)
    : System(world), device_(OpenDevice(ChosenBackend(), world.log())) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(AudioBackend backend) { ChosenBackend() = backend; }

AudioBackend AudioSystem::Backend() { return ChosenBackend(); }

LoopbackDevice* AudioSystem::Loopback() const {
  return dynamic_cast<LoopbackDevice*>(device_.get());
}

void AudioSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  if (const Camera* camera = Camera::Main())
    device_->SetListener(camera->transform().Position(), camera->transform().Rotation());
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (const Ref<AudioSource>& source : sources_) source->PushSettings();
  device_->Advance(world().time().unscaledDeltaTime);
}

void AudioSystem::SetVolumes(float master, float ambience, float effects) {
  master_ = std::clamp(master, 0.0f, 1.0f);
  ambience_ = std::clamp(ambience, 0.0f, 1.0f);
  effects_ = std::clamp(effects, 0.0f, 1.0f);
}

float AudioSystem::MixGain(bool looping) const {
  return muted_ ? 0 : master_ * (looping ? ambience_ : effects_);
}

void AudioSystem::PauseAll(bool paused) {
  if (paused) {
    for (const Ref<AudioSource>& source : sources_)
      if (source && !source->IsPaused() && source->IsPlaying()) {
        source->Pause();
        pausedByUs_.push_back(source);
      }
    return;
  }
  for (const Ref<AudioSource>& source : pausedByUs_)
    if (source) source->UnPause();
  pausedByUs_.clear();
}

void AudioSystem::Add(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::Drop(const AudioSource& source) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

}  // namespace gloam
