// The test level drawn offscreen, as CI sees it with no display: the flashlight's pool of light
// stands out of the dark, and the HUD is drawn over the view.

#include "gloam_process.h"
#include "tests/support/gl_required.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// This process's files go into a folder of its own, so parallel runs never share one.
const gloam::testing::ScratchDir& Scratch() {
  static const gloam::testing::ScratchDir folder;
  return folder;
}

struct Picture {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  // Mean and brightest luminance (0..255) of a rectangle, rows counted from the top.
  std::pair<double, int> Luminance(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    int brightest = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        const int l = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        sum += l;
        brightest = std::max(brightest, l);
      }
    return {sum / ((x1 - x0) * (y1 - y0)), brightest};
  }
};

TEST(Screenshot, TheTestLevelIsDarkButForTheFlashlightAndShowsItsHud) {
  const gloam::testing::ScratchDir scratch;
  const std::string file = (scratch / "test-level.png").string();
  // Mesa's driver leaks a few bytes at exit; the sanitizer must not fail the run for it.
  const auto run = gloam::testing::Gloam(
      "--headless --scene testLevel --screen 1280x720 --frames 3 --screenshot " + file,
      "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  if (!std::filesystem::exists(file)) {
    GLOAM_SKIP_WITHOUT_GL("no GL context on this machine: " << run.output);
  }

  Picture picture;
  int channels = 0;
  picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3));
  ASSERT_NE(picture.pixels, nullptr);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);

  const auto pool = picture.Luminance(580, 600, 700, 700);  // the floor in front, in the beam
  const auto dark = picture.Luminance(300, 200, 460, 360);  // off the beam
  EXPECT_GT(pool.first, 35) << "the flashlight's pool";
  EXPECT_LT(dark.first, 8) << "the room around it";
  EXPECT_GT(pool.first, 5 * dark.first);
  const auto hint = picture.Luminance(370, 40, 910, 80);  // the hint text at the top
  EXPECT_GT(hint.second, 150) << "the HUD text";
  const auto stick = picture.Luminance(185, 505, 215, 535);  // the on-screen stick's handle
  EXPECT_GT(stick.first, 80);
}

// --nav-debug draws the navmesh's outlines over the scene; without it they are not there.
TEST(Screenshot, NavDebugDrawsTheNavmeshOverTheScene) {
  auto cyanPixels = [](const std::string& extra) -> int {
    const std::string file = (Scratch() / ("nav-debug" + extra + ".png")).string();
    std::filesystem::remove(file);
    const auto run = gloam::testing::Gloam("--headless --scene tests/app/data/nav_debug.json " + extra +
                                               " --screen 320x240 --frames 2 --screenshot " + file,
                                           "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (!std::filesystem::exists(file)) return -1;
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, 3), stbi_image_free);
    int cyan = 0;
    for (int i = 0; pixels && i < width * height; ++i) {
      const unsigned char* p = pixels.get() + static_cast<std::size_t>(i) * 3;
      cyan += p[2] > 150 && p[1] > 120 && p[0] < 100 ? 1 : 0;
    }
    return cyan;
  };
  const int plain = cyanPixels("");
  if (plain < 0) GTEST_SKIP() << "no GL context on this machine";
  EXPECT_EQ(plain, 0);
  EXPECT_GT(cyanPixels("--nav-debug"), 300);
}

}  // namespace
