// Short hits: footsteps, clicks, a door smashed in, heartbeats.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/audio/recipe_set.h"
#include "engine/audio/synth.h"

namespace gloam::recipes {

using namespace synth;

namespace {

enum class Floor { Carpet, Wood, Stone, Grass };

// One floor's hit: a low body thud plus a burst of filtered noise; grass crackles.
struct FloorSound {
  float thudHz, thudDecay, thudGain;
  float noiseHz, noiseQ, noiseDecay, noiseGain;
  bool highPassNoise;
  float toeDelay;  // the toe lands this long after the heel, more softly
  float crackle;   // 0..1: share of the noise let through in short random grains
};

FloorSound SoundOf(Floor floor) {
  switch (floor) {
    case Floor::Carpet:
      return {70, 0.03f, 0.5f, 350, 0.7f, 0.05f, 0.6f, false, 0.07f, 0};
    case Floor::Wood:
      return {120, 0.04f, 0.7f, 1800, 1.2f, 0.025f, 0.7f, false, 0.06f, 0};
    case Floor::Stone:
      return {90, 0.015f, 0.3f, 3000, 1.0f, 0.012f, 0.9f, true, 0.05f, 0};
    case Floor::Grass:
      return {60, 0.02f, 0.2f, 2500, 0.8f, 0.09f, 0.6f, false, 0.08f, 0.8f};
  }
  return {};
}

Samples Hit(const FloorSound& s, Noise& noise, float gain) {
  const float thudHz = s.thudHz * noise.Range(0.95f, 1.05f);
  const float noiseHz = s.noiseHz * noise.Range(0.9f, 1.1f);
  Biquad filter =
      s.highPassNoise ? Biquad::HighPass(noiseHz, s.noiseQ) : Biquad::BandPass(noiseHz, s.noiseQ);
  Samples out(Frames(0.05 + 6 * std::max(s.thudDecay, s.noiseDecay)));
  float phase = 0, grain = 1;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    // The thud's pitch sags a little as it dies, like a body settling.
    phase += kTwoPi * thudHz * (1 - 0.3f * std::min(1.0f, t / 0.1f)) / kRate;
    if (i % 64 == 0) grain = noise.Uniform() < 0.4f ? 1.0f : 1 - s.crackle;
    const float thud = std::sin(phase) * AttackDecay(t, 0.002f, s.thudDecay) * s.thudGain;
    const float burst = filter(noise.White()) * grain * AttackDecay(t, 0.001f, s.noiseDecay);
    out[i] = gain * (thud + burst * s.noiseGain);
  }
  return out;
}

}  // namespace

Samples Footstep(RecipeParams& params) {
  const Floor floor = params.Choice<Floor>("floor",
                                           {{Floor::Carpet, "carpet"},
                                            {Floor::Wood, "wood"},
                                            {Floor::Stone, "stone"},
                                            {Floor::Grass, "grass"}},
                                           Floor::Wood);
  Noise noise(params.Seed());
  const int steps = params.Whole("steps", 1, 1, 8);
  const float interval = params.Number("interval", 0.5f, 0.2f, 2);
  const FloorSound sound = SoundOf(floor);
  Samples out(Frames(steps * static_cast<double>(interval)));
  if (params.OnlyLength()) return out;
  for (int step = 0; step < steps; ++step) {
    const std::size_t at = Frames(step * static_cast<double>(interval));
    const float gain = noise.Range(0.85f, 1.15f);
    MixAround(out, Hit(sound, noise, gain), at);
    MixAround(out, Hit(sound, noise, gain * 0.5f), at + Frames(sound.toeDelay));
  }
  Normalise(out, 0.8f);
  return out;
}

Samples Click(RecipeParams& params) {
  enum class Kind { Ui, Flashlight };
  const Kind kind =
      params.Choice<Kind>("kind", {{Kind::Ui, "ui"}, {Kind::Flashlight, "flashlight"}}, Kind::Ui);
  Noise noise(params.Seed());
  if (kind == Kind::Ui) {
    Samples out(Frames(0.05));
    if (params.OnlyLength()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const float t = TimeOf(i);
      out[i] = std::sin(kTwoPi * 1800 * t) * AttackDecay(t, 0.003f, 0.006f);
    }
    Normalise(out, 0.6f);
    return out;
  }
  // A switch: a sharp press, then a softer release as the spring lets go.
  Samples out(Frames(0.15));
  if (params.OnlyLength()) return out;
  for (const auto& [start, gain] : {std::pair{0.0f, 1.0f}, std::pair{0.07f, 0.6f}}) {
    Biquad snap = Biquad::HighPass(2000);
    const float ring = noise.Range(2300, 2700);
    Samples part(Frames(0.06));
    for (std::size_t i = 0; i < part.size(); ++i) {
      const float t = TimeOf(i);
      part[i] = snap(noise.White()) * AttackDecay(t, 0.0005f, 0.003f) +
                0.5f * std::sin(kTwoPi * ring * t) * AttackDecay(t, 0.0005f, 0.008f);
    }
    MixInto(out, part, Frames(start), gain);
  }
  Normalise(out, 0.7f);
  return out;
}

Samples Door(RecipeParams& params) {
  Noise noise(params.Seed());
  const float length = params.Number("length", 1.6f, 0.5f, 5);
  Samples out(Frames(length));
  if (params.OnlyLength()) return out;
  Biquad crash = Biquad::LowPass(3000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float thud = std::sin(kTwoPi * 55 * t) * AttackDecay(t, 0.003f, 0.15f);
    const float panel = 0.4f * std::sin(kTwoPi * 180 * t) * AttackDecay(t, 0.002f, 0.3f);
    out[i] = thud + panel + 0.8f * crash(noise.White()) * AttackDecay(t, 0.002f, 0.25f);
  }
  // Debris: knocks that thin out and quieten as the pieces settle.
  for (int k = 0; k < 30; ++k) {
    const float u = noise.Uniform();
    const float at = 0.05f + u * u * length * 0.7f;
    Biquad knock = Biquad::BandPass(noise.Range(800, 4000), 4);
    Samples piece(Frames(0.04));
    for (std::size_t i = 0; i < piece.size(); ++i)
      piece[i] = knock(noise.White()) * AttackDecay(TimeOf(i), 0.0005f, 0.008f);
    MixInto(out, piece, Frames(at), 0.6f * (1 - at / length));
  }
  Normalise(out, 0.9f);
  return out;
}

Samples Heartbeat(RecipeParams& params) {
  const float bpm = params.Number("bpm", 70, 30, 200);
  const int beats = params.Whole("beats", 1, 1, 16);
  Noise noise(params.Seed());
  const double period = 60.0 / bpm;
  Samples out(Frames(beats * period));
  if (params.OnlyLength()) return out;
  for (int beat = 0; beat < beats; ++beat) {
    const float strength = noise.Range(0.9f, 1.0f);
    // "Lub" then a softer, lower "dub" about a third of the beat later.
    for (const auto& [delay, hz, gain] :
         {std::tuple{0.0, 55.0f, 1.0f}, std::tuple{0.35 * std::min(period, 0.9), 45.0f, 0.7f}}) {
      Samples thump(Frames(0.2));
      Biquad soften = Biquad::LowPass(150);
      for (std::size_t i = 0; i < thump.size(); ++i) {
        const float t = TimeOf(i);
        thump[i] =
            soften(std::sin(kTwoPi * hz * (1 - 0.2f * t) * t)) * AttackDecay(t, 0.01f, 0.05f);
      }
      MixAround(out, thump, Frames(beat * period + delay), gain * strength);
    }
  }
  Normalise(out, 0.9f);
  return out;
}

}  // namespace gloam::recipes
