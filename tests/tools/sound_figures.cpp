// Prints the figures of a stereo WAV file (a --sound-out run, a recording of a windowed run):
//   sound_figures FILE [FROM_SECONDS [TO_SECONDS]]
// integrated loudness, loudness range, true peak, left/right correlation and the longest
// stretch that comes again sample for sample (left channel, from 1 s long).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/audio/wav_reader.h"
#include "tests/support/sound_measure.h"

int main(int argc, char** argv) {
  using namespace gloam;
  if (argc < 2) {
    std::cerr << "usage: sound_figures FILE.wav [FROM_SECONDS [TO_SECONDS]]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  PcmData pcm;
  try {
    pcm = ReadWav(bytes.str());
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  if (pcm.channels != 2) {
    std::cerr << argv[1] << ": expected stereo\n";
    return 1;
  }
  testing::Stereo s = testing::Stereo::FromInterleaved(pcm.samples, pcm.sampleRate);
  const auto frame = [&](const char* seconds) {
    return std::min(s.left.size(), static_cast<std::size_t>(std::stod(seconds) * pcm.sampleRate));
  };
  const std::size_t from = argc > 2 ? frame(argv[2]) : 0, to = argc > 3 ? frame(argv[3]) : s.left.size();
  s.left = {s.left.begin() + from, s.left.begin() + to};
  s.right = {s.right.begin() + from, s.right.begin() + to};
  std::printf("seconds %.1f\nintegrated %.1f LUFS\nrange %.1f LU\ntrue peak %.1f dBTP\n"
              "correlation %.2f\nlongest repeat %.1f s\n",
              static_cast<double>(s.left.size()) / pcm.sampleRate, testing::IntegratedLoudness(s),
              testing::LoudnessRange(s), testing::TruePeak(s), testing::Correlation(s),
              testing::LongestRepeat(s.left, pcm.sampleRate, 1.0));
  return 0;
}
