#pragma once
// Building blocks of the sound recipes: a seeded noise source, filters, envelopes and buffer
// helpers. Everything is plain arithmetic on floats, so a recipe gives the same samples for the
// same parameters on every machine.

#include <cstdint>
#include <vector>

namespace gloam::synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Whole frames in `seconds` at kRate.
std::size_t Frames(double seconds);
inline float TimeOf(std::size_t frame) { return static_cast<float>(frame) / kRate; }

// A small permuted congruential generator; the standard distributions are not the same across
// standard libraries, so recipes draw from this instead.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  float Uniform();                             // [0, 1)
  float White() { return 2 * Uniform() - 1; }  // [-1, 1)
  float Range(float min, float max) { return min + (max - min) * Uniform(); }

 private:
  std::uint64_t state_;
};

// A second-order filter (the usual cookbook forms), processing one sample at a time.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);  // a gain of 1 at the centre
  float operator()(float x);

 private:
  Biquad(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_, b1_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// 0 at t = 0, rising linearly to 1 at `attack`, then falling as exp(-(t - attack) / decay).
float AttackDecay(float t, float attack, float decay);
// A smooth bump over [0, length]: 0 at both ends, 1 in the middle (sin²).
float Bump(float t, float length);

// Adds `source` into `into` from frame `at` on, scaled by `gain`; what runs past the end is cut.
void MixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at,
             float gain = 1);
// The same, but what runs past the end comes in again at the start, so loops keep their tails.
void MixAround(std::vector<float>& into, const std::vector<float>& source, std::size_t at,
               float gain = 1);
// Scales so that the loudest sample has magnitude `peak` (silence stays silence).
void Normalise(std::vector<float>& samples, float peak);
// Joins the end to the start: the last `fade` frames are cross-faded into the first ones and
// dropped, so the shortened buffer loops without a click.
void FoldIntoLoop(std::vector<float>& samples, std::size_t fade);

}  // namespace gloam::synth
