// What the game sounds like, rendered through the real mix with no sound card (--sound-out):
// the autopilot's win plays at the loudness the mix is made for, with room to breathe and no
// overs; standing still in the bedroom for a minute, the rain is wide (left and right
// apart) and no second of it comes round again sample for sample.
#include "gloam_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/audio/wav_reader.h"

namespace {

using gloam::testing::Gloam;
using gloam::testing::Outcome;
using gloam::testing::Stereo;

Stereo ReadMix(const std::filesystem::path& file, double fromSeconds) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const gloam::PcmData pcm = gloam::ReadWav(bytes.str());
  EXPECT_EQ(pcm.channels, 2);
  Stereo s = Stereo::FromInterleaved(pcm.samples, pcm.sampleRate);
  const auto from = std::min(s.left.size(), static_cast<std::size_t>(fromSeconds * pcm.sampleRate));
  s.left.erase(s.left.begin(), s.left.begin() + static_cast<long>(from));
  s.right.erase(s.right.begin(), s.right.begin() + static_cast<long>(from));
  return s;
}

TEST(Sound, TheAutopilotsWinPlaysAtTheMixsLoudness) {
  // The first 95 s of the win, which hold three of its four scares (the figure, a haunting, the
  // big monster waking) and the walks between: the whole win measures the same within 0.2 LU
  // and 0.4 LU of range (sound_figures on a full --sound-out render), at twice the time.
  const gloam::testing::ScratchDir scratch;
  const auto wav = scratch.Path() / "win.wav";
  const Outcome run = Gloam("--headless --autopilot --seconds 95 --sound-out " + wav.string());
  ASSERT_TRUE(run.Has("autopilot: still on the route after 95 s")) << run.output;
  const Stereo mix = ReadMix(wav, 0);
  ASSERT_GE(mix.left.size(), 94u * mix.rate);
  const double loudness = gloam::testing::IntegratedLoudness(mix);
  const double range = gloam::testing::LoudnessRange(mix);
  const double peak = gloam::testing::TruePeak(mix);
  std::printf("win, first %.0f s: %.1f LUFS, loudness range %.1f LU, true peak %.1f dBTP\n",
              static_cast<double>(mix.left.size()) / mix.rate, loudness, range, peak);
  EXPECT_NEAR(loudness, -16, 2);
  EXPECT_GE(range, 8);
  EXPECT_LE(peak, -1);
}

TEST(Sound, AMinuteStandingStillInTheBedroomNeitherRepeatsNorSitsInTheMiddle) {
  const gloam::testing::ScratchDir scratch;
  const auto wav = scratch.Path() / "bedroom.wav";
  // Coarse frames: nothing moves, and the sound is rendered for the time they add up to.
  const Outcome run = Gloam("--headless --scene gameScene --dt 0.1 --seconds 65 --sound-out " + wav.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Stereo mix = ReadMix(wav, 5);  // after the beds have faded in
  ASSERT_GE(mix.left.size(), 59u * mix.rate);
  const double correlation = gloam::testing::Correlation(mix);
  const double repeat = gloam::testing::LongestRepeat(mix.left, mix.rate, 1.0);
  std::printf("bedroom, 60 s: left/right correlation %.2f, longest repeat %.1f s, %.1f LUFS\n",
              correlation, repeat, gloam::testing::IntegratedLoudness(mix));
  EXPECT_LT(correlation, 0.5);
  EXPECT_EQ(repeat, 0) << "a stretch of at least a second came again sample for sample";
}

}  // namespace
