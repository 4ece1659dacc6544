// Sounds of a throat: breathing, coughs, screams.
#include <algorithm>
#include <cmath>

#include "engine/audio/recipe_set.h"
#include "engine/audio/synth.h"

namespace gloam::recipes {

using namespace synth;

namespace {

// A slow random wobble in [1 - depth, 1 + depth]: white noise smoothed to a few hertz.
class Flutter {
 public:
  Flutter(Noise& noise, float depth) : noise_(noise), depth_(depth) {}
  float operator()() { return 1 + depth_ * std::clamp(smooth_(noise_.White()) * 40, -1.0f, 1.0f); }

 private:
  Noise& noise_;
  float depth_;
  Biquad smooth_ = Biquad::LowPass(4);
};

}  // namespace

Samples Breathing(RecipeParams& params) {
  Noise noise(params.Seed());
  const float inhale = params.Number("inhale", 1.2f, 0.3f, 5);
  const float exhale = params.Number("exhale", 1.6f, 0.3f, 6);
  const float pause = params.Number("pause", 0.4f, 0, 5);
  Samples out(Frames(static_cast<double>(inhale) + exhale + pause));
  if (params.OnlyLength()) return out;
  // Air drawn in is brighter than air let out; both have a little chest rumble below.
  Biquad in = Biquad::BandPass(1100, 0.9f), outward = Biquad::BandPass(700, 0.8f);
  Biquad rumble = Biquad::LowPass(200);
  Flutter flutter(noise, 0.25f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float white = noise.White();
    const float air =
        Bump(t, inhale) * in(white) + 0.8f * Bump(t - inhale, exhale) * outward(white);
    const float chest = 0.3f * rumble(white) * (Bump(t, inhale) + Bump(t - inhale, exhale));
    out[i] = (air + chest) * flutter();
  }
  Normalise(out, 0.5f);
  return out;
}

Samples Cough(RecipeParams& params) {
  Noise noise(params.Seed());
  const int count = params.Whole("count", 2, 1, 4);
  Samples out(Frames(count * 0.5));
  if (params.OnlyLength()) return out;
  for (int k = 0; k < count; ++k) {
    // Noise through two mouth resonances, over a short burst of voice.
    Biquad low = Biquad::BandPass(noise.Range(400, 600), 3);
    Biquad high = Biquad::BandPass(noise.Range(1300, 1700), 4);
    const float voiceHz = noise.Range(130, 170);
    const float gain = k == 0 ? 1.0f : noise.Range(0.6f, 0.9f);
    Samples burst(Frames(0.4));
    float phase = 0;
    for (std::size_t i = 0; i < burst.size(); ++i) {
      const float t = TimeOf(i);
      phase = std::fmod(phase + voiceHz / kRate, 1.0f);
      const float voice = (phase < 0.3f ? 1.0f : -0.4f) * AttackDecay(t, 0.01f, 0.03f);
      const float white = noise.White() + voice;
      // A sharp first push, then a smaller second one as the lungs empty.
      const float envelope =
          AttackDecay(t, 0.01f, 0.08f) + 0.4f * AttackDecay(t - 0.12f, 0.02f, 0.06f);
      burst[i] = (low(white) + 0.7f * high(white)) * envelope;
    }
    MixInto(out, burst, Frames(k * 0.5), gain);
  }
  Normalise(out, 0.8f);
  return out;
}

Samples Scream(RecipeParams& params) {
  Noise noise(params.Seed());
  const float pitch = params.Number("pitch", 650, 200, 1500);
  const float length = params.Number("length", 1.4f, 0.3f, 5);
  Samples out(Frames(length));
  if (params.OnlyLength()) return out;
  Biquad formants[] = {Biquad::BandPass(800, 5), Biquad::BandPass(1200, 6),
                       Biquad::BandPass(2500, 8)};
  Biquad tone = Biquad::LowPass(6000);
  Flutter jitter(noise, 0.04f);
  const float vibratoHz = noise.Range(5, 7);
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float u = t / length;
    // Up by a sixth over the first fifth, then sinking as breath runs out.
    const float contour = u < 0.2f ? 1 + 0.15f * u / 0.2f : 1.15f - 0.3f * (u - 0.2f);
    const float hz = pitch * contour * (1 + 0.03f * std::sin(kTwoPi * vibratoHz * t)) * jitter();
    phase = std::fmod(phase + hz / kRate, 1.0f);
    const float saw = tone(2 * phase - 1) + 0.15f * noise.White();
    const float voiced = formants[0](saw) + 0.8f * formants[1](saw) + 0.5f * formants[2](saw);
    const float envelope = std::min(1.0f, t / 0.08f) * std::min(1.0f, (length - t) / 0.3f);
    out[i] = voiced * envelope;
  }
  Normalise(out, 0.9f);
  return out;
}

}  // namespace gloam::recipes
