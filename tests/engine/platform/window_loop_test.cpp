// The windowed main loop: frames run until told to stop, the loop's own keys, and the screen
// size following the window. Without a display SDL opens its offscreen video driver.

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/render.h"
#include "tests/support/gl_required.h"
#include "tests/support/scratch_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace gloam {
namespace {

// Drives the windowed main loop with queued SDL events: a test pushes keys, runs a few frames,
// then reads the world's clock, screen size, log or the window's state. SetUp opens the window
// first, because drawing to it needs its OpenGL context, and skips the test when that fails.
// TearDown goes the other way, so the world lets go of its drawing resources while the window
// still exists.
class GlWindowLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      window = std::make_unique<Window>("test", 160, 90);
    } catch (const std::exception& e) {
      GLOAM_SKIP_WITHOUT_GL("no window can be opened here: " << e.what());
    }
    world = std::make_unique<World>();
    // Differs from the window's size, so the size test passes only if the loop itself brings the
    // world's screen up to date.
    world->screen() = {1, 1};
    world->Get<RenderSystem>().StartDrawing(RenderSystem::Output::Window);
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }
  static void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    // SDL copies the event into its queue, so the local may go; the next RunWindowLoop call picks
    // it up.
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
};

TEST_F(GlWindowLoopTest, RunsTheGivenFramesDrawingAtTheWindowsSize) {
  RunWindowLoop(*world, *window, {.frames = 3});
  EXPECT_EQ(world->clock().frameCount, 3u);
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  EXPECT_EQ(world->screen().width, w);
  EXPECT_EQ(world->screen().height, h);
  EXPECT_EQ(Platform::GraphicsDeviceName(), GlDevice::Current()->renderer);
}

TEST_F(GlWindowLoopTest, CtrlQAndClosingTheWindowQuitWhileEscapeIsLeftToTheGame) {
  PushKey(SDLK_ESCAPE, KMOD_NONE);
  RunWindowLoop(*world, *window, {.frames = 2});
  EXPECT_EQ(world->clock().frameCount, 2u);
  PushKey(SDLK_q, KMOD_LCTRL);
  RunWindowLoop(*world, *window, {.frames = 5});
  // Five frames were asked for but the count stays at 2: a queued quit ends the loop before
  // another frame runs.
  EXPECT_EQ(world->clock().frameCount, 2u);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  RunWindowLoop(*world, *window, {.frames = 5});
  EXPECT_EQ(world->clock().frameCount, 2u);
}

TEST_F(GlWindowLoopTest, F12SavesTheFrameInThePlayersDataFolder) {
  const testing::ScratchDir home;
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied, because the pointer from getenv may not survive the setenv below.
  const std::string kept = before ? before : "";
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  RunWindowLoop(*world, *window, {.frames = 1});
  PushKey(SDLK_F12, KMOD_NONE);
  RunWindowLoop(*world, *window, {.frames = 1});
  // Restored before the first ASSERT, which could leave the test early with the variable still
  // pointing at the scratch folder.
  if (before)
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  const std::filesystem::path folder = home / "gloam" / "screenshots";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  const auto shot = std::filesystem::directory_iterator(folder);
  // An end iterator must not be dereferenced, so an empty folder ends the test here.
  ASSERT_NE(shot, std::filesystem::directory_iterator());
  EXPECT_EQ(shot->path().extension(), ".png");
  EXPECT_GT(std::filesystem::file_size(shot->path()), 0u);
  EXPECT_TRUE(world->log().Contains("Screenshot: " + shot->path().string()));
}

TEST_F(GlWindowLoopTest, F11AndAltEnterToggleFullscreen) {
  PushKey(SDLK_F11, KMOD_NONE);
  RunWindowLoop(*world, *window, {.frames = 1});
  EXPECT_TRUE(window->Fullscreen());
  PushKey(SDLK_RETURN, KMOD_LALT);
  RunWindowLoop(*world, *window, {.frames = 1});
  EXPECT_FALSE(window->Fullscreen());
}

}  // namespace
}  // namespace gloam
