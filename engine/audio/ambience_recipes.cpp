// Backgrounds and textures: drones, rain, wind, thunder, creaks, a plain tone, and a scare's
// sting.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/recipe_set.h"
#include "engine/audio/synth.h"

namespace gloam::recipes {

using namespace synth;

Samples Drone(RecipeParams& params) {
  const float pitch = params.Number("pitch", 55, 20, 2000);
  const float length = params.Number("length", 8, 1, 60);
  const float detune = params.Number("detune", 7, 0, 100);
  const int voices = params.Whole("voices", 3, 1, 8);
  const float buzz = params.Number("buzz", 0, 0, 1);
  Noise noise(params.Seed());
  const std::size_t frames = Frames(length);
  const double loopSeconds = static_cast<double>(frames) / kRate;
  // Every frequency (oscillators, their overtones and the swells) is a whole number of cycles
  // per clip, so the last sample runs into the first one without a seam.
  auto wholeCycles = [&](double hz) {
    return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
  };
  struct Voice {
    double hz, swellHz;
    float swellPhase;
  };
  std::vector<Voice> bank;
  for (int v = 0; v < voices; ++v) {
    const float spread =
        voices == 1 ? 0 : 2.0f * static_cast<float>(v) / static_cast<float>(voices - 1) - 1;
    bank.push_back({wholeCycles(pitch * std::exp2(spread * detune / 1200)), (1 + v) / loopSeconds,
                    noise.Range(0, kTwoPi)});
  }
  Samples out(frames);
  if (params.OnlyLength()) return out;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    float sum = 0;
    for (const Voice& v : bank) {
      const auto x = static_cast<float>(std::fmod(v.hz * t, 1.0) * kTwoPi);
      const float swell =
          1 + 0.3f * std::sin(static_cast<float>(std::fmod(v.swellHz * t, 1.0)) * kTwoPi +
                              v.swellPhase);
      float tone = std::sin(x) + 0.3f * std::sin(2 * x) + 0.15f * std::sin(3 * x);
      // An electric buzz: overtones falling as 1/k up to the 24th (below the Nyquist
      // frequency), so a small speaker that plays nothing of a low hum still hears it.
      for (int k = 4; buzz > 0 && k <= 24 && k * v.hz < kRate / 2.0; ++k)
        tone += buzz * std::sin(static_cast<float>(k) * x) / static_cast<float>(k);
      sum += swell * tone;
    }
    out[i] = sum;
  }
  Normalise(out, 0.5f);
  return out;
}

Samples Rain(RecipeParams& params) {
  Noise noise(params.Seed());
  const float length = params.Number("length", 4, 1, 60);
  const float intensity = params.Number("intensity", 0.6f, 0, 1);
  // Synthesised a little longer, then folded so that the extra tail fades into the start.
  const std::size_t fade = Frames(0.5);
  if (params.OnlyLength()) return Samples(Frames(length));
  Samples out(Frames(length) + fade);
  Biquad hiss = Biquad::LowPass(4000), body = Biquad::HighPass(300);
  for (float& s : out) s = (0.3f + 0.5f * intensity) * body(hiss(noise.White()));
  const int drops = static_cast<int>(std::round(intensity * 40 * (length + 0.5f)));
  for (int k = 0; k < drops; ++k) {
    Biquad ping = Biquad::BandPass(noise.Range(2000, 6000), 6);
    Samples drop(Frames(0.03));
    for (std::size_t i = 0; i < drop.size(); ++i)
      drop[i] = ping(noise.White()) * AttackDecay(TimeOf(i), 0.0005f, 0.004f);
    MixInto(out, drop, static_cast<std::size_t>(noise.Uniform() * static_cast<float>(out.size())),
            noise.Range(0.5f, 2.0f));
  }
  FoldIntoLoop(out, fade);
  Normalise(out, 0.7f);
  return out;
}

Samples Wind(RecipeParams& params) {
  Noise noise(params.Seed());
  const float length = params.Number("length", 8, 2, 60);
  const float strength = params.Number("strength", 0.6f, 0, 1);
  const float pitch = params.Number("pitch", 420, 100, 2000);
  const std::size_t fade = Frames(0.5);
  const std::size_t frames = Frames(length);
  const double loopSeconds = static_cast<double>(frames) / kRate;
  // Gusts: two slow swells of whole cycles per loop, so the fold below meets the same gust level.
  const double gustHz[] = {2 / loopSeconds, 5 / loopSeconds};
  const float gustPhase[] = {noise.Range(0, kTwoPi), noise.Range(0, kTwoPi)};
  Samples out(frames + fade);
  Biquad rumble = Biquad::LowPass(350), howl = Biquad::BandPass(pitch, 6),
         overtone = Biquad::BandPass(pitch * 1.5f, 9);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i % frames) / kRate;
    float gust = 0.5f;
    for (int g = 0; g < 2; ++g)
      gust += 0.25f * std::sin(static_cast<float>(std::fmod(gustHz[g] * t, 1.0)) * kTwoPi + gustPhase[g]);
    const float white = noise.White();
    // The howl rises faster than the rumble as a gust blows.
    out[i] = (0.6f * rumble(white) + strength * gust * (howl(white) + 0.5f * overtone(white))) *
             (0.4f + gust);
  }
  FoldIntoLoop(out, fade);
  Normalise(out, 0.6f);
  return out;
}

Samples Creak(RecipeParams& params) {
  Noise noise(params.Seed());
  const float pitch = params.Number("pitch", 90, 20, 400);
  const float length = params.Number("length", 1.2f, 0.2f, 5);
  Samples out(Frames(length));
  if (params.OnlyLength()) return out;
  // Stick and slip: a train of ticks whose rate bends up and back down as the wood gives,
  // each tick ringing the board's resonances.
  Biquad board = Biquad::BandPass(600, 8), grain = Biquad::BandPass(1400, 6);
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float u = t / length;
    const float bend = u < 0.5f ? 0.7f + 1.2f * u : 1.3f - 0.8f * (u - 0.5f);
    phase += pitch * bend * noise.Range(0.85f, 1.15f) / kRate;
    float tick = 0;
    if (phase >= 1) {
      phase -= 1;
      tick = noise.Range(0.6f, 1.0f);
    }
    const float envelope = std::min(1.0f, t / 0.05f) * std::min(1.0f, (length - t) / 0.1f);
    out[i] = (board(tick) + 0.6f * grain(tick)) * envelope;
  }
  Normalise(out, 0.8f);
  return out;
}

Samples Tone(RecipeParams& params) {
  const float frequency = params.Number("frequency", 440, 20, 20000);
  const float length = params.Number("length", 1, 0.01f, 60);
  Samples out(Frames(length));
  if (params.OnlyLength()) return out;
  // 5 ms ramps at both ends keep the edges from clicking.
  const float ramp = std::min(0.005f, length / 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float edge =
        std::min({1.0f, static_cast<float>(t) / ramp, (length - static_cast<float>(t)) / ramp});
    out[i] = 0.8f * edge *
             static_cast<float>(std::sin(std::fmod(frequency * t, 1.0) * 2 * std::numbers::pi));
  }
  return out;
}


Samples Thunder(RecipeParams& params) {
  Noise noise(params.Seed());
  const float length = params.Number("length", 5, 1, 15);
  const float distance = params.Number("distance", 0.7f, 0, 1);  // 0 overhead, 1 far off
  Samples out(Frames(length));
  if (params.OnlyLength()) return out;
  // Far thunder is a low roll; near thunder starts with a crack. The roll swells a few times as
  // the sound comes back from the hills, each swell lower than the last.
  Biquad roll = Biquad::LowPass(90 + 200 * (1 - distance)), body = Biquad::LowPass(400),
         crack = Biquad::HighPass(1500);
  struct Swell {
    float at, length, gain;
  };
  std::vector<Swell> swells;
  for (float at = noise.Range(0.05f, 0.3f), gain = 1; at < length * 0.8f; at += noise.Range(0.4f, 1.2f), gain *= 0.8f)
    swells.push_back({at, noise.Range(0.8f, 1.8f), gain});
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    float swell = 0;
    for (const Swell& w : swells)
      if (t >= w.at && t < w.at + w.length) swell += w.gain * Bump(t - w.at, w.length);
    const float white = noise.White();
    const float fade = std::min(1.0f, (length - t) / 0.5f);
    out[i] = fade * (swell * (roll(white) + 0.3f * (1 - distance) * body(white)) +
                     (1 - distance) * crack(white) * AttackDecay(t, 0.002f, 0.06f));
  }
  Normalise(out, 0.8f);
  return out;
}

Samples Stinger(RecipeParams& params) {
  Noise noise(params.Seed());
  const float pitch = params.Number("pitch", 55, 30, 400);
  const float length = params.Number("length", 3, 1, 8);
  Samples out(Frames(length));
  if (params.OnlyLength()) return out;
  // A scare's sting: a low boom that falls away under a cluster of bowed tones a semitone apart,
  // a shriek of band-passed noise sweeping up, and a tremolo that quickens as it all decays.
  struct Partial {
    float hz, gain;
  };
  std::vector<Partial> cluster;
  for (const float semitones : {24.0f, 25.0f, 31.0f, 36.0f, 37.0f, 43.0f})
    cluster.push_back({pitch * std::exp2(semitones / 12) * noise.Range(0.995f, 1.005f), noise.Range(0.5f, 1.0f)});
  Biquad shriek = Biquad::BandPass(2500, 5), air = Biquad::HighPass(5000);
  double boomPhase = 0;
  std::vector<double> phases(cluster.size(), 0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i), u = t / length;
    boomPhase += kTwoPi * pitch * (1 - 0.45f * std::min(1.0f, t / 0.6f)) / kRate;
    const float boom = std::sin(static_cast<float>(std::fmod(boomPhase, kTwoPi))) * AttackDecay(t, 0.004f, 0.7f);
    float bowed = 0;
    for (std::size_t p = 0; p < cluster.size(); ++p) {
      phases[p] += kTwoPi * cluster[p].hz / kRate;
      const auto x = static_cast<float>(std::fmod(phases[p], kTwoPi));
      bowed += cluster[p].gain * (std::sin(x) + 0.4f * std::sin(2 * x) + 0.2f * std::sin(3 * x));
    }
    const float tremolo = 1 - 0.35f * (0.5f + 0.5f * std::sin(kTwoPi * (6 + 10 * u) * t));
    const float body = AttackDecay(t, 0.03f, length * 0.6f) * std::min(1.0f, (length - t) / 0.2f);
    const float hiss = shriek(noise.White()) * AttackDecay(t, 0.01f, 0.5f) * (1 + 2 * u) + 0.15f * air(noise.White()) * AttackDecay(t, 0.002f, 0.08f);
    // Driven into a soft clip: a dense sting, loud for its peak.
    out[i] = std::tanh(8.0f * (0.6f * boom + 0.18f * bowed * tremolo * body + 0.8f * hiss * body));
  }
  Normalise(out, 0.9f);
  return out;
}

}  // namespace gloam::recipes
