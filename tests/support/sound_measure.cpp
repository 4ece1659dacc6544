/*
 * Measures float audio held as one vector per channel. The loudness figures share one path: both
 * channels are filtered and squared, running sums turn the squares into overlapping window powers,
 * Gated drops the quiet ones, and Lufs puts the rest on a logarithmic scale. The other measures
 * read the raw samples, except LevelAbove, which runs its own chain of the same biquad filter.
 * Filters are built afresh in each call, so nothing carries over between measurements.
 */
#include "tests/support/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace gloam::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Second-order filter with its history inside, so one object must see one signal, in order. From
// divides by a0, which lets the call operator leave that coefficient out.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad From(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
  }
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older values move first; storing x1 before x2 would lose a sample of history.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

Biquad HighShelf(double rate, double hz, double gainDb, double q) {
  // The divisor is 40 because the gain at the top of the band is a squared: 4 dB gives a = 1.259
  // and an amplitude factor of 1.585.
  const double a = std::pow(10, gainDb / 40), w = 2 * kPi * hz / rate;
  const double cw = std::cos(w), alpha = std::sin(w) / (2 * q), sa = 2 * std::sqrt(a) * alpha;
  return Biquad::From(a * ((a + 1) + (a - 1) * cw + sa), -2 * a * ((a - 1) + (a + 1) * cw),
                      a * ((a + 1) + (a - 1) * cw - sa), (a + 1) - (a - 1) * cw + sa,
                      2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - sa);
}

Biquad HighPass(double rate, double hz, double q) {
  const double w = 2 * kPi * hz / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Biquad::From((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

// The K-weighted signal's squares: the head's shelf above 1.7 kHz, then the low cut at 38 Hz.
std::vector<double> WeightedSquares(const std::vector<float>& x, int rate) {
  Biquad shelf = HighShelf(rate, 1681.974450955533, 3.999843853973347, 0.7071752369554196);
  Biquad cut = HighPass(rate, 38.13547087602444, 0.5003270373238773);
  std::vector<double> out(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double y = cut(shelf(x[i]));
    out[i] = y * y;
  }
  return out;
}

// Takes a power, not an amplitude: 0.01 gives -20.691, and 0 gives minus infinity.
double Lufs(double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); }

// Mean square (both channels summed) of windows `window` long every `step` frames.
std::vector<double> WindowPowers(const Stereo& s, double window, double step) {
  const std::vector<double> l = WeightedSquares(s.left, s.rate), r = WeightedSquares(s.right, s.rate);
  // sums[i] holds the energy before frame i, so each window costs one subtraction. The right
  // channel must be at least as long as the left.
  std::vector<double> sums(l.size() + 1, 0);
  for (std::size_t i = 0; i < l.size(); ++i) sums[i + 1] = sums[i] + l[i] + r[i];
  const auto w = static_cast<std::size_t>(window * s.rate), st = static_cast<std::size_t>(step * s.rate);
  std::vector<double> out;
  // Only whole windows count: one second at 44100 Hz with 0.4 s windows every 0.1 s gives 7, and a
  // signal shorter than a window gives none.
  for (std::size_t at = 0; at + w <= l.size(); at += st)
    out.push_back((sums[at + w] - sums[at]) / static_cast<double>(w));
  return out;
}

// Powers that pass the absolute gate (-70 LUFS) and the relative one `relative` LU below the
// mean of those.
std::vector<double> Gated(const std::vector<double>& powers, double relative) {
  std::vector<double> kept;
  for (double p : powers)
    if (p > 0 && Lufs(p) > -70) kept.push_back(p);
  if (kept.empty()) return kept;
  // The mean is taken over powers, not decibels. Powers 0.1 and 0.001 average 0.0505, or -13.7
  // LUFS; with `relative` at -10 the gate is -23.7, so 0.001 (-30.7) goes and 0.1 (-10.7) stays.
  const double gate = Lufs(std::accumulate(kept.begin(), kept.end(), 0.0) / static_cast<double>(kept.size())) + relative;
  std::erase_if(kept, [&](double p) { return Lufs(p) <= gate; });
  return kept;
}

}  // namespace

Stereo Stereo::FromInterleaved(const std::vector<float>& mix, int rate) {
  Stereo s;
  s.rate = rate;
  // An unpaired last sample is dropped, which keeps both channels equally long.
  for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
    s.left.push_back(mix[i]);
    s.right.push_back(mix[i + 1]);
  }
  return s;
}

double IntegratedLoudness(const Stereo& s) {
  const std::vector<double> kept = Gated(WindowPowers(s, 0.4, 0.1), -10);
  if (kept.empty()) return -std::numeric_limits<double>::infinity();
  return Lufs(std::accumulate(kept.begin(), kept.end(), 0.0) / static_cast<double>(kept.size()));
}

double LoudnessRange(const Stereo& s) {
  std::vector<double> kept = Gated(WindowPowers(s, 3, 0.1), -20);
  if (kept.size() < 2) return 0;
  std::sort(kept.begin(), kept.end());
  // Nearest-rank percentile: with 101 windows, 0.95 picks index 95 and 0.10 index 10. Sorting
  // powers is enough because Lufs preserves their order.
  const auto at = [&](double q) { return Lufs(kept[static_cast<std::size_t>(std::round(q * static_cast<double>(kept.size() - 1)))]); };
  return at(0.95) - at(0.10);
}

double TruePeak(const Stereo& s) {
  // Four phases of a Hann-windowed sinc, 12 taps each side.
  constexpr int kTaps = 12, kOver = 4;
  double peak = 0;
  for (const std::vector<float>* channel : {&s.left, &s.right})
    for (float v : *channel) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  // Between two samples the wave rises at most a few dB over them, so only the neighbourhoods of
  // samples within 6 dB of the sample peak are interpolated.
  const double near = peak / 2;
  for (const std::vector<float>* channel : {&s.left, &s.right}) {
    const std::vector<float>& x = *channel;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      if (std::fabs(x[i]) < near && std::fabs(x[i + 1]) < near) continue;
      // Phase 0 is the sample itself, already counted above. Leaving it out also keeps t from
      // being zero, where the sinc would divide by zero.
      for (int phase = 1; phase < kOver; ++phase) {
        double sum = 0;
        for (int k = -kTaps + 1; k <= kTaps; ++k) {
          const long j = static_cast<long>(i) + k;
          // Taps beyond either end count as silence.
          if (j < 0 || j >= static_cast<long>(x.size())) continue;
          const double t = k - static_cast<double>(phase) / kOver;  // distance from the point
          const double window = 0.5 + 0.5 * std::cos(kPi * t / kTaps);
          sum += x[static_cast<std::size_t>(j)] * std::sin(kPi * t) / (kPi * t) * window;
        }
        peak = std::max(peak, std::fabs(sum));
      }
    }
  }
  // The floor makes silence -240 dB instead of minus infinity.
  return 20 * std::log10(std::max(peak, 1e-12));
}

double Correlation(const Stereo& s) {
  const std::size_t n = std::min(s.left.size(), s.right.size());
  double ml = 0, mr = 0;
  for (std::size_t i = 0; i < n; ++i) ml += s.left[i], mr += s.right[i];
  // Means are removed first, so a constant offset does not pass for correlation; the max avoids
  // dividing by zero on empty input.
  ml /= static_cast<double>(std::max<std::size_t>(n, 1));
  mr /= static_cast<double>(std::max<std::size_t>(n, 1));
  double lr = 0, ll = 0, rr = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double l = s.left[i] - ml, r = s.right[i] - mr;
    lr += l * r, ll += l * l, rr += r * r;
  }
  return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 0;
}

double Rt60(const std::vector<float>& mono, int rate) {
  const auto loudest = static_cast<std::size_t>(
      std::max_element(mono.begin(), mono.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
      mono.begin());
  // The extra last entry stays zero, so the backward sum needs no special case and empty input is
  // safe to index.
  std::vector<double> tail(mono.size() - loudest + 1, 0);  // energy from each frame to the end
  for (std::size_t i = mono.size(); i-- > loudest;)
    tail[i - loudest] = tail[i - loudest + 1] + static_cast<double>(mono[i]) * mono[i];
  if (tail.empty() || tail[0] <= 0) return 0;
  std::size_t from = 0, to = 0;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const double db = 10 * std::log10(tail[i] / tail[0] + 1e-30);
    // Zero can mean "not found yet" because entry 0 is always at 0 dB and never meets either
    // threshold.
    if (!from && db <= -5) from = i;
    if (db <= -25) {
      to = i;
      break;
    }
  }
  if (!to || to <= from) return 0;
  // A fall from -5 to -25 dB in 22050 frames at 44100 Hz takes 0.5 s and gives 1.5 s.
  return 3.0 * static_cast<double>(to - from) / rate;  // 20 dB of fall, scaled to 60
}

double LevelAbove(const std::vector<float>& mono, int rate, double hz) {
  // Each stage's gain at `hz` equals its q, so the four together halve the amplitude there, about
  // -6 dB.
  Biquad stages[] = {HighPass(rate, hz, 0.5412), HighPass(rate, hz, 1.3066), HighPass(rate, hz, 0.5412),
                     HighPass(rate, hz, 1.3066)};
  double sum = 0;
  for (float x : mono) {
    double y = x;
    for (Biquad& b : stages) y = b(y);
    sum += y * y;
  }
  return 10 * std::log10(sum / static_cast<double>(std::max<std::size_t>(mono.size(), 1)) + 1e-30);
}

double LongestRepeat(const std::vector<float>& mono, int rate, double minSeconds) {
  const auto w = static_cast<std::size_t>(minSeconds * rate);
  if (w == 0 || mono.size() <= w) return 0;
  // A rolling hash of every window of w samples' bit patterns; equal hashes are checked and the
  // match grown as far as it goes.
  constexpr std::uint64_t kBase = 1000003;
  constexpr std::size_t kStride = 64;
  std::uint64_t top = 1;
  // Weight of a window's oldest sample, kBase to the power w - 1. Unsigned wraparound is harmless,
  // as adding and removing a sample wrap alike.
  for (std::size_t i = 1; i < w; ++i) top *= kBase;
  const auto bits = [&](std::size_t i) {
    std::uint32_t b;
    std::memcpy(&b, &mono[i], sizeof b);
    return static_cast<std::uint64_t>(b) + 1;
  };
  std::vector<double> energy(mono.size() + 1, 0);
  for (std::size_t i = 0; i < mono.size(); ++i) energy[i + 1] = energy[i] + static_cast<double>(mono[i]) * mono[i];
  std::unordered_map<std::uint64_t, std::size_t> first;
  std::uint64_t h = 0;
  std::size_t longest = 0, coveredUntil = 0;  // a match found covers the windows inside it
  for (std::size_t i = 0; i < mono.size(); ++i) {
    // The outgoing sample must leave before the multiplication, while its weight is still `top`.
    if (i >= w) h -= bits(i - w) * top;
    h = h * kBase + bits(i);
    if (i + 1 < w) continue;
    const std::size_t start = i + 1 - w;
    // Skipping comes after the hash update, since the hash has to roll over every frame.
    if (start < coveredUntil) continue;
    if ((energy[start + w] - energy[start]) / static_cast<double>(w) < 1e-10) continue;  // silence
    // Windows are kept from every kStride-th frame only: a stretch that comes again holds one of
    // those, and every later frame is looked up.
    const auto it = first.find(h);
    if (it == first.end()) {
      if (start % kStride == 0) first.emplace(h, start);
      continue;
    }
    // Different windows can share a hash, so the samples themselves decide.
    if (std::memcmp(&mono[it->second], &mono[start], w * sizeof(float)) != 0) continue;
    std::size_t length = w;
    while (start + length < mono.size() && mono[it->second + length] == mono[start + length]) ++length;
    longest = std::max(longest, length);
    // First start whose window reaches past the match: with w = 100, start = 1000 and length =
    // 150, starts up to 1050 lie inside and the search resumes at 1051.
    coveredUntil = start + length - w + 1;
  }
  return static_cast<double>(longest) / rate;
}

}  // namespace gloam::testing
