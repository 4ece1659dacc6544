#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/loopback_device.h"
#include "engine/audio/silent_device.h"
#include "engine/core/world.h"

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
  const ListenerPose& ears = world().listener();
  device_->SetListener(ears.position, ears.rotation);
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  std::erase_if(captions_, [this](const CaptionLine& line) {
    return !line.source || (line.looping ? !line.source->IsPlaying() && !line.source->IsPaused() : clock_ >= line.until);
  });
  for (const Ref<AudioSource>& source : sources_) source->PushSettings();
  device_->Advance(world().clock().realFrameTime);
  clock_ += world().clock().realFrameTime;
}

void AudioSystem::SetVolumes(float master, float ambience, float effects) {
  master_ = std::clamp(master, 0.0f, 1.0f);
  ambience_ = std::clamp(ambience, 0.0f, 1.0f);
  effects_ = std::clamp(effects, 0.0f, 1.0f);
}

float AudioSystem::MixGain(bool looping) const {
  return muted_ ? 0 : master_ * (looping ? ambience_ : effects_);
}

namespace {

// Where a placed sound is heard from, as a caption says it.
const char* Direction(const Vec3& toSound, const Quat& listener) {
  const Vec3 local = glm::inverse(listener) * toSound;
  if (glm::length(Vec2{local.x, local.z}) < 0.5f) return nullptr;  // at the listener's own place
  if (local.z < -std::abs(local.x)) return "behind";
  if (local.z > std::abs(local.x)) return "ahead";
  return local.x > 0 ? "right" : "left";
}

}  // namespace

void AudioSystem::Caption(const AudioSource& source, const SoundClipPtr& clip) {
  if (!clip) return;
  std::string text = clip->Caption().empty() ? source.caption : clip->Caption();
  if (text.empty()) return;
  const ListenerPose& ears = world().listener();
  if (source.spatial)
    if (const char* from = Direction(source.transform().Position() - ears.position, ears.rotation))
      text += std::string(" (") + from + ")";
  const double length = clip->Length() / std::clamp(source.pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch);
  std::erase_if(captions_, [&](const CaptionLine& line) { return line.source.get() == &source && line.text == text; });
  captions_.push_back({std::move(text), Ref<AudioSource>(const_cast<AudioSource*>(&source)), clock_ + length,
                       source.loop && clip == source.clip});
}

std::vector<std::string> AudioSystem::Captions() const {
  std::vector<std::string> out;
  for (const CaptionLine& line : captions_) {
    const bool showing = line.source && (line.looping ? line.source->IsPlaying() || line.source->IsPaused() : clock_ < line.until);
    if (showing) out.push_back(line.text);
  }
  return out;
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
