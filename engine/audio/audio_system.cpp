/*
 * Runs a World's sound from one step at the start of the frame. The step hands the listener to the
 * device, drops dead sources and finished captions, eases the room, duck and wall state, then has
 * the sources push their settings and lets the device advance. Calls made between steps mostly
 * just set targets, flags or volumes that the next step or MixGain reads. The source list, the
 * caption list and a clock of real seconds are the state these parts share.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/loopback_device.h"
#include "engine/audio/silent_device.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace gloam {

namespace {

const SystemRegistrar<AudioSystem> registrar(0);

// A local static is built on first use, so the setting can be read or set during static
// initialisation too.
AudioBackend& ChosenBackend() {
  static AudioBackend backend = AudioBackend::Silent;
  return backend;
}

// Silent and a failed Speakers both break out of the switch to the silent device at the end.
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
  // Must come before the loop over sources below, which dereferences them unchecked.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  std::erase_if(captions_, [this](const CaptionLine& line) {
    return !line.source || (line.looping ? !line.source->IsPlaying() && !line.source->IsPaused() : clock_ >= line.until);
  });
  const float seconds = world().clock().realFrameTime;
  BlendRoom(seconds);
  EaseDuck(seconds);
  sinceWallCheck_ += seconds;
  // Starting again from zero means a long frame causes one check, not several to catch up.
  if (sinceWallCheck_ >= kWallCheckSeconds) {
    sinceWallCheck_ = 0;
    CheckWalls();
  }
  for (const Ref<AudioSource>& source : sources_) {
    source->EaseMuffle(seconds);
    source->PushSettings();
  }
  device_->Advance(seconds);
  clock_ += seconds;
}

void AudioSystem::SetHrtf(HrtfMode mode) {
  if (hrtf_ == mode) return;
  hrtf_ = mode;
  hrtfStatus_ = device_->SetHrtf(mode);
  if (!hrtfStatus_.empty()) world().log().Line("Audio: headphone spatialisation (HRTF) " + hrtfStatus_);
}

// Blending starts from the room as heard now, so a change halfway through another blend does not
// jump back. roomBlend_ is reset first because BlendRoom returns early at 1; its call with 0
// completes a blend of no length at once.
void AudioSystem::SetRoom(const RoomSound& room, float seconds) {
  roomFrom_ = room_;
  roomTo_ = room;
  roomBlendSeconds_ = std::max(seconds, 0.0f);
  roomBlend_ = 0;
  BlendRoom(0);
}

void AudioSystem::BlendRoom(float seconds) {
  if (roomBlend_ >= 1) return;
  roomBlend_ = roomBlendSeconds_ > 0 ? std::min(1.0f, roomBlend_ + seconds / roomBlendSeconds_) : 1;
  room_ = RoomSound::Blend(roomFrom_, roomTo_, roomBlend_);
  device_->SetRoom(room_);
}

// Moves linearly and stops at the limits. With a 0.05 s frame, a sting takes the duck from 1 to
// about 0.78 (0.65 × 0.05 / 0.15 less); release adds just 0.013 a frame.
void AudioSystem::EaseDuck(float seconds) {
  const bool stinging = std::any_of(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) {
    return s && s->ducksAmbience && s->IsPlaying();
  });
  duck_ = stinging ? std::max(kDuckGain, duck_ - (1 - kDuckGain) * seconds / kDuckAttackSeconds)
                   : std::min(1.0f, duck_ + (1 - kDuckGain) * seconds / kDuckReleaseSeconds);
}

void AudioSystem::CheckWalls() {
  // Sources that are not spatial or not playing skip the ray and are marked clear.
  for (const Ref<AudioSource>& source : sources_)
    if (source) source->SetBehindWall(source->spatial && source->IsPlaying() && BehindWall(*source));
}

namespace {

// `a` is `b`, or one of its parents or children.
bool SameBody(const SceneObject& a, const SceneObject& b) {
  // Walking up from both ends matches ancestors and descendants at any depth, but not siblings
  // under one parent.
  for (const SceneObject* o = &a; o; o = o->Parent())
    if (o == &b) return true;
  for (const SceneObject* o = &b; o; o = o->Parent())
    if (o == &a) return true;
  return false;
}

}  // namespace

bool AudioSystem::BehindWall(const AudioSource& source) const {
  const Vec3 ears = world().listener().position;
  const Vec3 toSource = source.transform().Position() - ears;
  const float distance = glm::length(toSource);
  constexpr float kClearance = 0.3f;  // a source standing against a wall is not behind it
  // Leaves a ray of positive length once the clearance is taken off. At distance 5, hits count
  // from beyond 0.3 up to 4.7.
  if (distance <= 2 * kClearance) return false;
  const auto hits = world().Get<PhysicsSystem>().RaycastAll(ears, toSource, distance - kClearance,
                                                            kDefaultRaycastLayers, false);
  return std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& hit) {
    return hit.distance > kClearance && !SameBody(hit.collider->object(), source.object());
  });
}

void AudioSystem::SetVolumes(float master, float ambience, float effects) {
  master_ = std::clamp(master, 0.0f, 1.0f);
  ambience_ = std::clamp(ambience, 0.0f, 1.0f);
  effects_ = std::clamp(effects, 0.0f, 1.0f);
}

// With master 0.5, ambience 0.8 and a full duck of 0.35, a looping source gets 0.14; muting leaves
// the stored volumes alone.
float AudioSystem::MixGain(bool looping) const {
  return muted_ ? 0 : master_ * (looping ? ambience_ * duck_ : effects_);
}

namespace {

// Where a placed sound is heard from, as a caption says it.
const char* Direction(const Vec3& toSound, const Quat& listener) {
  const Vec3 local = glm::inverse(listener) * toSound;
  // Height is ignored, so a sound straight overhead gets no direction.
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
  // A 3 s clip at pitch 1.5 shows for 2 s; later pitch changes do not move the end.
  const double length = clip->Length() / std::clamp(source.pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch);
  // A repeat replaces its old line and moves to the end, so footsteps do not pile up. The
  // direction is part of the text, so "(left)" and "(right)" lines can stand together.
  std::erase_if(captions_, [&](const CaptionLine& line) { return line.source.get() == &source && line.text == text; });
  // A one-shot on a looping source is still timed, unless it is the very clip the source loops.
  captions_.push_back({std::move(text), Ref<AudioSource>(const_cast<AudioSource*>(&source)), clock_ + length,
                       source.loop && clip == source.clip});
}

std::vector<std::string> AudioSystem::Captions() const {
  std::vector<std::string> out;
  for (const CaptionLine& line : captions_) {
    // Tested again here because a source may stop or vanish after the last step cleared the list.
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
