#pragma once
// Figures of a rendered mix, as sound engineers take them: loudness after ITU-R BS.1770
// (K-weighting, 400 ms blocks, the absolute and relative gates), loudness range after EBU
// Tech 3342 (3 s windows, the 10th to 95th percentile), true peak (4x oversampled), the
// correlation of left and right, reverberation time from an impulse's decay (Schroeder's
// backward integral), the level above a frequency, and the longest stretch that comes again
// sample for sample. Stereo input is interleaved left then right.

#include <cstddef>
#include <vector>

namespace gloam::testing {

struct Stereo {
  std::vector<float> left, right;
  int rate = 44100;
  static Stereo FromInterleaved(const std::vector<float>& mix, int rate);
};

// LUFS; -inf for silence (every block under the absolute gate).
double IntegratedLoudness(const Stereo& s);
// LU; 0 when fewer than two short-term windows pass the gates.
double LoudnessRange(const Stereo& s);
// dBTP, the louder channel.
double TruePeak(const Stereo& s);
// Pearson's correlation of the two channels, -1 to 1 (0 when one is silent).
double Correlation(const Stereo& s);
// Seconds for the energy to fall by 60 dB, fitted on the fall from -5 to -25 dB after the
// loudest sample of `mono`; 0 when it never falls that far.
double Rt60(const std::vector<float>& mono, int rate);
// The RMS level in dB of `mono` above `hz` (four high-pass stages).
double LevelAbove(const std::vector<float>& mono, int rate, double hz);
// Seconds of the longest stretch of `mono` (at least `minSeconds` long, not silent) that occurs
// again later bit for bit; 0 when none does.
double LongestRepeat(const std::vector<float>& mono, int rate, double minSeconds);

}  // namespace gloam::testing
