#pragma once
// A sound clip: immutable sample data with a name and a known length. Clips come from WAV files
// under content/, from recipes that the engine synthesises, or from code; ClipLibrary caches them
// so that every field naming the same sound shares one clip (and clips compare by identity).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/value_codec.h"

namespace gloam {

// Samples as floats in [-1, 1], interleaved when stereo. WAV files in 16-bit PCM are converted.
struct PcmData {
  int channels = 1;  // 1 or 2
  int sampleRate = 44100;
  std::vector<float> samples;
};

class SoundClip {
 public:
  // `source` is how level data named the clip (a recipe, a sound name, a WAV path), null for a
  // clip made in code; it is what a clip field writes back.
  SoundClip(std::string name, Json source, PcmData pcm);
  // A clip of `frames` frames in the channels and rate of `shape` (whose samples are ignored),
  // whose samples `make` gives when they are first asked for: a run that never plays it (a
  // silent one) needs only its length.
  SoundClip(std::string name, Json source, PcmData shape, std::size_t frames, std::function<PcmData()> make);

  const std::string& Name() const { return name_; }
  const Json& Source() const;
  // What the sound means, from its recipe's "caption" ("A scream"); empty when it has none.
  std::string Caption() const;
  int Channels() const { return pcm_.channels; }
  int SampleRate() const { return pcm_.sampleRate; }
  std::size_t Frames() const { return frames_; }
  // Seconds at pitch 1.
  double Length() const { return static_cast<double>(Frames()) / pcm_.sampleRate; }
  const std::vector<float>& Samples() const;

 private:
  void Check() const;

  std::string name_;
  std::shared_ptr<const Json> source_;
  mutable PcmData pcm_;
  std::size_t frames_ = 0;
  mutable std::function<PcmData()> make_;  // set until the samples are made
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

// A clip field in level data: null for none; an inline recipe object
// ({"recipe": "footstep", "floor": "wood", "seed": 3}, optionally with a "caption"); a name from the sound library
// ("rainLoop" reads content/sounds/rainLoop.json, which holds a recipe); or a WAV file under
// content/ ("sounds/getUp.wav", recognised by its extension). See ClipLibrary and recipes.h.
template <>
struct FieldTraits<SoundClipPtr> {
  static std::string Name() { return "sound clip"; }
  static Json ToJson(const SoundClipPtr& clip);
  static SoundClipPtr FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(SoundClipPtr);

}  // namespace gloam
