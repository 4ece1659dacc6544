/*
 * Supplies the signal pieces that recipes combine: noise and filters that carry state from sample
 * to sample, envelopes that depend on time alone, and operations on whole buffers. Because of that
 * state, the order of calls matters: an extra draw from a Noise changes each later value, and a
 * Biquad should be fed one continuous signal.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace gloam::synth {

std::size_t Frames(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

Noise::Noise(std::uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

float Noise::Uniform() {
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  const auto xorshifted = static_cast<std::uint32_t>(((state_ >> 18u) ^ state_) >> 27u);
  const auto rot = static_cast<std::uint32_t>(state_ >> 59u);
  // The mask matters when rot is 0: a shift by 32 would be undefined, and it becomes a shift by 0.
  const std::uint32_t out = (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  // Keeps 24 bits, which a float holds exactly, so the largest result stays below 1 and is not
  // rounded up to it.
  return static_cast<float>(out >> 8) / static_cast<float>(1u << 24);
}

// Dividing by a0 here once leaves operator() without a division per sample.
Biquad::Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

namespace {
struct Angles {
  float cosW, alpha;
};
Angles AnglesOf(float hz, float q) {
  // Holds the frequency between 1 Hz and 19845 Hz, below half the sample rate, where the filter
  // formulas stop being usable.
  const float w = kTwoPi * std::clamp(hz, 1.0f, kRate * 0.45f) / kRate;
  return {std::cos(w), std::sin(w) / (2 * q)};
}
}  // namespace

Biquad Biquad::LowPass(float hz, float q) {
  const auto [c, a] = AnglesOf(hz, q);
  return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a};
}

Biquad Biquad::HighPass(float hz, float q) {
  const auto [c, a] = AnglesOf(hz, q);
  return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a};
}

Biquad Biquad::BandPass(float hz, float q) {
  const auto [c, a] = AnglesOf(hz, q);
  return {a, 0, -a, 1 + a, -2 * c, 1 - a};
}

float Biquad::operator()(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value moves first; the other order would overwrite x1_ before it was saved.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float AttackDecay(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Bump(float t, float length) {
  if (t <= 0 || t >= length) return 0;
  const float s = std::sin(kPi * t / length);
  return s * s;
}

void MixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at,
             float gain) {
  for (std::size_t i = 0; i < source.size() && at + i < into.size(); ++i)
    into[at + i] += source[i] * gain;
}

void MixAround(std::vector<float>& into, const std::vector<float>& source, std::size_t at,
               float gain) {
  if (into.empty()) return;
  // The modulo also handles a source longer than the target, which then wraps more than once.
  for (std::size_t i = 0; i < source.size(); ++i) into[(at + i) % into.size()] += source[i] * gain;
}

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence would otherwise divide by zero.
  if (loudest == 0) return;
  for (float& s : samples) s *= peak / loudest;
}

void FoldIntoLoop(std::vector<float>& samples, std::size_t fade) {
  // At most half the buffer, so the head and the tail being blended never overlap.
  fade = std::min(fade, samples.size() / 2);
  const std::size_t keep = samples.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
    // The first output is nearly samples[keep], the natural successor of samples[keep - 1], which
    // becomes the last sample; that makes the join smooth. With a fade of 4, t runs 0.125, 0.375,
    // 0.625, 0.875.
    samples[i] = samples[i] * t + samples[keep + i] * (1 - t);
  }
  samples.resize(keep);
}

}  // namespace gloam::synth
