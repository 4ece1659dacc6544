/*
 * Plays clips as voices over OpenAL. Start takes a source from the idle list or generates one,
 * attaches the clip's buffer, applies the settings and returns an id; Update, SetPaused, Stop and
 * State find the source again by that id and treat an unknown id as a voice that has ended. A
 * source moves from voices_ back to idleSources_ when Stop is called or when Advance finds it
 * stopped, so Advance must be called regularly for ended voices to free theirs. Reverb and
 * muffling are left to effects_.
 */
#include "engine/audio/openal_device.h"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace gloam {

namespace {

// While it lives, standard error goes nowhere: the audio library and the sound system under it
// print their own complaints there when no sound card is found, and the game says it in one
// line of its log instead. ALSOFT_LOGLEVEL, set to see the library's log, keeps them.
class QuietStandardError {
 public:
  // Keeps a duplicate of the real standard error in saved_. It stays -1 when the variable is set
  // or a step fails, and then the destructor has nothing to restore.
  QuietStandardError() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
    // The duplicate made by dup2 stays open on its own, so this descriptor is no longer needed.
    close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// Flipping Z turns the engine's forward (0, 0, 1) into OpenAL's (0, 0, -1); it serves positions
// and directions alike.
Vec3 ToAl(const Vec3& v) { return {v.x, v.y, -v.z}; }

// The clamp keeps loud samples from wrapping round: 1.5 becomes 32767 and -1 becomes -32767, while
// 0.5 rounds to 16384. Samples are converted one by one, so stereo interleaving is kept.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

// Sets the whole group on every call, since a reused source still carries its previous voice's
// values.
void ApplyPlain(ALuint source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, std::max(0.0f, s.volume));
  alSourcef(source, AL_PITCH, s.pitch);
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  // A source that is not spatial sits on the listener, so nothing pans or fades it.
  alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
  const Vec3 p = s.spatial ? ToAl(s.position) : Vec3(0, 0, 0);
  alSource3f(source, AL_POSITION, p.x, p.y, p.z);
  alSourcef(source, AL_REFERENCE_DISTANCE, s.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, s.maxDistance);
}

#ifdef ALC_SOFT_HRTF
std::string HrtfStatusText(ALCint status) {
  switch (status) {
    case ALC_HRTF_ENABLED_SOFT:
      return "on";
    case ALC_HRTF_DENIED_SOFT:
      return "off (the system's audio settings forbid it)";
    case ALC_HRTF_REQUIRED_SOFT:
      return "on (the system's audio settings require it)";
    case ALC_HRTF_HEADPHONES_DETECTED_SOFT:
      return "on (headphones detected)";
    case ALC_HRTF_UNSUPPORTED_FORMAT_SOFT:
      return "off (the output is not stereo)";
    default:
      return "off";
  }
}
#endif

}  // namespace

std::vector<ALCint> OpenAlDevice::HrtfAttributes(HrtfMode mode, bool loopback) {
#ifdef ALC_SOFT_HRTF
  const ALCint automatic = loopback ? ALC_FALSE : ALC_DONT_CARE_SOFT;
  return {ALC_HRTF_SOFT, mode == HrtfMode::On ? ALC_TRUE : mode == HrtfMode::Off ? ALC_FALSE : automatic};
#else
  (void)mode;
  (void)loopback;
  return {};
#endif
}

std::string OpenAlDevice::SetHrtf(HrtfMode mode) {
#ifdef ALC_SOFT_HRTF
  MakeCurrent();
  auto reset = alcIsExtensionPresent(device_, "ALC_SOFT_HRTF")
                   ? reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device_, "alcResetDeviceSOFT"))
                   : nullptr;
  if (!reset) return "off (this OpenAL has none)";
  std::vector<ALCint> attributes = ResetAttributes(mode);
  attributes.push_back(0);
  if (!reset(device_, attributes.data())) return "unchanged (the output refused a reset)";
  ALCint enabled = ALC_FALSE, status = ALC_HRTF_DISABLED_SOFT;
  alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &enabled);
  alcGetIntegerv(device_, ALC_HRTF_STATUS_SOFT, 1, &status);
  // Follows what the device reports after the reset, since the output may overrule the request.
  // With HRTF on, the gain is 4.4 × 0.7 = 3.08.
  alListenerf(AL_GAIN, enabled ? kOutputGain * kHrtfTrim : kOutputGain);
  return HrtfStatusText(status);
#else
  (void)mode;
  return "off (this OpenAL has none)";
#endif
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault(std::string& whyNot) {
  ALCdevice* device = nullptr;
  {
    // Scoped to the opening alone, so standard error works again before the result is handled.
    const QuietStandardError quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    whyNot = "no audio output device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    whyNot = "the audio device refused a context";
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return std::unique_ptr<OpenAlDevice>(
      new OpenAlDevice(device, context, std::string("OpenAL Soft (") + (name ? name : "?") + ")"));
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, std::string name)
    : device_(device), context_(context), name_(std::move(name)) {
  // The context must be current before the listener calls and before the effects objects are
  // created in it.
  MakeCurrent();
  // The fall-off of level sound: full up to the source's minimum distance, then inversely
  // with distance, and no quieter beyond its maximum distance.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alListenerf(AL_GAIN, kOutputGain);
  effects_ = std::make_unique<OpenAlEffects>(device_);
}

// The order matters: sources go before the buffers they play and the effect slot they feed, as
// OpenAL refuses to delete either while it is in use. The context is then detached and destroyed,
// and its device closed last.
OpenAlDevice::~OpenAlDevice() {
  MakeCurrent();
  for (const auto& [id, source] : voices_) alDeleteSources(1, &source);
  if (!idleSources_.empty())
    alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
  for (const auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
  effects_.reset();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlDevice::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Looks the clip up by address, so a clip started ten times is converted and uploaded once.
ALuint OpenAlDevice::BufferFor(const SoundClipPtr& clip) {
  if (const auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::vector<std::int16_t> pcm = ToPcm16(clip->Samples());
  alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
  buffers_.emplace(clip.get(), std::pair{clip, buffer});
  return buffer;
}

// Returns 0 for a null or empty clip, or when no source can be had; real ids count up from 1.
VoiceId OpenAlDevice::Start(const SoundClipPtr& clip, const VoiceSettings& settings) {
  if (!clip || clip->Frames() == 0) return 0;
  MakeCurrent();
  ALuint source = 0;
  if (!idleSources_.empty()) {
    source = idleSources_.back();
    idleSources_.pop_back();
  } else {
    // Clears an earlier error, so that the check below sees only the outcome of alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // every voice of the device is in use
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  // Applied before playing, so that the first samples already have the right gain, place and
  // filter.
  Apply(source, settings);
  alSourcePlay(source);
  const VoiceId id = nextId_++;
  voices_.emplace(id, source);
  return id;
}

void OpenAlDevice::Update(VoiceId voice, const VoiceSettings& settings) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  Apply(it->second, settings);
}

void OpenAlDevice::SetPaused(VoiceId voice, bool paused) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  ALint state = 0;
  // The state decides because alSourcePlay starts a playing source over, and on a stopped one it
  // would replay a voice that had ended.
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(it->second);
  if (!paused && state == AL_PAUSED) alSourcePlay(it->second);
}

void OpenAlDevice::Stop(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  Release(it->second);
  voices_.erase(it);
}

VoiceState OpenAlDevice::State(VoiceId voice) const {
  const auto it = voices_.find(voice);
  // Also the answer for voices already taken back by Stop or Advance.
  if (it == voices_.end()) return VoiceState::Stopped;
  MakeCurrent();
  ALint state = 0;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

void OpenAlDevice::SetListener(const Vec3& position, const Quat& rotation) {
  MakeCurrent();
  const Vec3 p = ToAl(position);
  const Vec3 at = ToAl(rotation * kForward), up = ToAl(rotation * kUp);
  // OpenAL expects six floats, the forward vector and then the up vector.
  const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlDevice::SetRoom(const RoomSound& room) {
  MakeCurrent();
  effects_->SetRoom(room);
}

void OpenAlDevice::Apply(ALuint source, const VoiceSettings& settings) {
  ApplyPlain(source, settings);
  effects_->ApplyTo(source, settings.spatial, settings.muffle);
}

void OpenAlDevice::Advance(double) {
  MakeCurrent();
  // Paused voices stay, as only AL_STOPPED counts as ended. Release changes idleSources_ and not
  // voices_, so it can be called while voices_ is being filtered.
  std::erase_if(voices_, [this](const auto& entry) {
    ALint state = 0;
    alGetSourcei(entry.second, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return false;
    Release(entry.second);
    return true;
  });
}

// Stops first, because OpenAL refuses to change the buffer of a playing source. The caller must
// also drop the source from voices_, or two voices could end up sharing it.
void OpenAlDevice::Release(ALuint source) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  idleSources_.push_back(source);
}

}  // namespace gloam
