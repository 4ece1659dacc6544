/*
 * Holds a clip's samples, given at once or made by a function on the first request, and ties clip
 * fields to JSON: reading goes through ClipLibrary, writing returns the clip's source. Format and
 * frame count are fixed at construction either way.
 */
#include "engine/audio/sound_clip.h"

#include <stdexcept>

#include "engine/audio/clip_library.h"
#include "engine/reflect/field_traits.h"

namespace gloam {

SoundClip::SoundClip(std::string name, Json source, PcmData pcm)
    : name_(std::move(name)), source_(std::make_shared<const Json>(std::move(source))), pcm_(std::move(pcm)) {
  // Must come before the division below, which a channel count of 0 would break.
  Check();
  frames_ = pcm_.samples.size() / static_cast<std::size_t>(pcm_.channels);
  // Five stereo samples make 5 / 2 = 2 frames, so the fifth is dropped.
  pcm_.samples.resize(frames_ * static_cast<std::size_t>(pcm_.channels));  // whole frames only
}

SoundClip::SoundClip(std::string name, Json source, PcmData shape, std::size_t frames,
                     std::function<PcmData()> make)
    : name_(std::move(name)), source_(std::make_shared<const Json>(std::move(source))), pcm_{shape.channels, shape.sampleRate, {}},
      frames_(frames), make_(std::move(make)) {
  Check();
}

void SoundClip::Check() const {
  if (pcm_.channels != 1 && pcm_.channels != 2)
    throw std::invalid_argument("sound clip \"" + name_ + "\": 1 or 2 channels, not " +
                                std::to_string(pcm_.channels));
  if (pcm_.sampleRate <= 0)
    throw std::invalid_argument("sound clip \"" + name_ + "\": the sample rate must be positive");
}

const std::vector<float>& SoundClip::Samples() const {
  if (make_) {
    pcm_ = make_();
    // An empty make_ marks the samples as made, so later calls return the same buffer.
    make_ = nullptr;
    // Cuts or zero-pads the result to the promised frame count, so that Frames() and Length() stay
    // true.
    pcm_.samples.resize(frames_ * static_cast<std::size_t>(pcm_.channels));
  }
  return pcm_.samples;
}

std::string SoundClip::Caption() const {
  const auto caption = source_->is_object() ? source_->find("caption") : source_->end();
  return caption != source_->end() && caption->is_string() ? caption->get<std::string>() : std::string();
}

SoundClipPtr FieldTraits<SoundClipPtr>::FromJson(const Json& j, const ValueContext&) {
  return ClipLibrary::Load(j);
}

const Json& SoundClip::Source() const { return *source_; }

Json FieldTraits<SoundClipPtr>::ToJson(const SoundClipPtr& clip) {
  return clip ? clip->Source() : Json();
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::SoundClipPtr)
