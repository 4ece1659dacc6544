// Short hits: footsteps, clicks, a door smashed in, heartbeats.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/audio/recipe_set.h"
#include "engine/audio/synth.h"

namespace gloam::recipes {

using namespace synth;

namespace {

enum class Floor { Carpet, Wood, Stone, Grass };

// A resonance the hit rings in the floor: a decaying sine.
struct Mode {
  float hz, decay, gain;
};

// One floor's hit: a low body thud, a burst of filtered noise and the floor's own ringing modes
// (boards ring in the low mids, flagstones click high); grass crackles.
struct FloorSound {
  float thudHz, thudDecay, thudGain;
  float noiseHz, noiseQ, noiseDecay, noiseGain;
  bool highPassNoise;
  float toeDelay;  // the toe lands this long after the heel, more softly
  float crackle;   // 0..1: share of the noise let through in short random grains
  std::vector<Mode> modes;
};

FloorSound SoundOf(Floor floor) {
  switch (floor) {
    case Floor::Carpet:
      return {70, 0.03f, 0.5f, 350, 0.7f, 0.05f, 0.6f, false, 0.07f, 0, {{160, 0.03f, 0.15f}}};
    case Floor::Wood:
      return {110, 0.05f, 0.7f, 1800, 1.2f, 0.03f, 0.6f, false, 0.06f, 0,
              {{215, 0.09f, 0.35f}, {520, 0.06f, 0.3f}, {1150, 0.035f, 0.18f}, {2300, 0.02f, 0.08f}}};
    case Floor::Stone:
      return {85, 0.03f, 0.4f, 2600, 0.9f, 0.03f, 0.8f, true, 0.05f, 0.3f,
              {{1900, 0.025f, 0.2f}, {3400, 0.02f, 0.15f}, {5200, 0.012f, 0.08f}}};
    case Floor::Grass:
      return {60, 0.02f, 0.2f, 2500, 0.8f, 0.09f, 0.6f, false, 0.08f, 0.8f, {}};
  }
  return {};
}

// `tune` scales every frequency of the hit (a step's own pitch), `weight` the thud against the
// rest (a heel lands heavier than a toe).
Samples Hit(const FloorSound& s, Noise& noise, float gain, float tune, float weight) {
  const float thudHz = s.thudHz * tune * noise.Range(0.95f, 1.05f);
  const float noiseHz = s.noiseHz * tune * noise.Range(0.9f, 1.1f);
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
    float ring = 0;
    for (const Mode& m : s.modes) ring += m.gain * std::sin(kTwoPi * m.hz * tune * t) * AttackDecay(t, 0.001f, m.decay);
    out[i] = gain * (weight * thud + burst * s.noiseGain + ring);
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
    // Each step its own: level and pitch jittered, the heel heavy, the toe lighter and a little
    // higher, and the gap between them never quite the same.
    const float gain = noise.Range(0.75f, 1.15f), tune = noise.Range(0.92f, 1.08f);
    MixAround(out, Hit(sound, noise, gain, tune, noise.Range(1.1f, 1.5f)), at);
    MixAround(out, Hit(sound, noise, gain * noise.Range(0.35f, 0.6f), tune * 1.06f, 0.6f),
              at + Frames(sound.toeDelay * noise.Range(0.8f, 1.25f)));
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
    // A pure tone in the ear's most sensitive band: kept well under the sounds of the house.
    Normalise(out, 0.2f);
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
