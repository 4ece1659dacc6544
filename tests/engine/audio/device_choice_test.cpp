// Which device a World opens for the speakers. OpenAL reads its list of drivers once per
// process, so each case runs in a fresh process with the drivers it needs.
#include <cstdio>
#include <cstdlib>

#include "audio_fixture.h"

namespace gloam {
namespace {

using testing::AudioWorld;
using testing::ClipOfLength;

// 0 when a World asking for the speakers gets `expectedDevice` (a prefix of its name), logs
// `expectedLines` lines, and plays a clip.
int CheckSpeakers(const char* drivers, const std::string& expectedDevice,
                  std::size_t expectedLines) {
  setenv("ALSOFT_DRIVERS", drivers, 1);
  AudioWorld w(AudioBackend::Speakers);
  const std::string device = w.world.Get<AudioSystem>().Device().Name();
  const auto& lines = w.world.log().Lines();
  w.source.clip = ClipOfLength(5);
  w.source.Play();
  const bool played = w.source.IsPlaying();
  w.source.Stop();
  const bool ok = device.rfind(expectedDevice, 0) == 0 && lines.size() == expectedLines && played &&
                  !w.source.IsPlaying();
  if (!ok) std::fprintf(stderr, "device \"%s\", %zu log lines\n", device.c_str(), lines.size());
  return ok ? 0 : 1;
}

class SpeakersTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SpeakersTest, OpenTheSystemOutput) {
  EXPECT_EXIT(std::exit(CheckSpeakers("null", "OpenAL Soft", 0)), ::testing::ExitedWithCode(0), "");
}

TEST_F(SpeakersTest, FallBackToSilenceWithOneLogLineWithoutASoundCard) {
  EXPECT_EXIT(std::exit(CheckSpeakers("no-such-driver", "silent", 1)), ::testing::ExitedWithCode(0),
              "");
}

}  // namespace
}  // namespace gloam
