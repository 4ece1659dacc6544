/*
 * Chooses what a run draws into and drives it. Graphics::Open makes a window, an offscreen context
 * or neither, and Attach starts the World's renderer on what was made. RunWindowed turns the
 * options into loop settings for RunWindowLoop, while SaveScreenshot reads one frame back from the
 * same renderer.
 */
#include "app/windowed.h"

#ifdef __EMSCRIPTEN__
#include "app/web_page.h"
#endif

#include <ostream>

namespace gloam::app {

Graphics Graphics::Open(const Options& options, bool headlessPictures, const Screen& screen) {
  Graphics g;
  if (!options.headless)
    g.window = std::make_unique<Window>("gloam", screen.width, screen.height);
  else if (headlessPictures)
    g.offscreen = OffscreenContext::Create(g.missing);
  return g;
}

void Graphics::Attach(World& world) const {
  RenderSystem& render = world.Get<RenderSystem>();
  if (window) {
    render.StartDrawing(RenderSystem::Output::Window);
  } else if (offscreen) {
    render.StartDrawing(RenderSystem::Output::Offscreen);
    render.SetDrawOnDemand(true);
  } else if (!missing.empty()) {
    // A headless run that wants no pictures leaves `missing` empty, so nothing is logged for it.
    world.log().Line("Renderer: no OpenGL context (" + missing + "); drawing is skipped");
  }
}

void RunWindowed(World& world, Window& window, const Options& options,
                 std::function<float(float)> frameTime, bool liveInput,
                 std::function<bool(World&)> beforeFrame) {
  WindowLoopOptions loop;
  loop.frameTime = std::move(frameTime);
  loop.liveInput = liveInput;
  loop.beforeFrame = std::move(beforeFrame);
  loop.mouseAsTouchscreen = options.touch;
  loop.frames = options.frames;
  if (options.seconds) loop.seconds = *options.seconds;
#ifdef __EMSCRIPTEN__
  // Has to precede the loop: until the World is set, gloam_read answers an error and
  // gloam_safe_area drops its insets.
  ExposeToPage(world);
#endif
  RunWindowLoop(world, window, loop);
}

bool SaveScreenshot(World& world, const std::string& file, std::ostream& err) {
  std::optional<Image> frame;
  try {
    frame = world.Get<RenderSystem>().ReadFrame();
  } catch (const std::exception& e) {
    // The driver refuses the picture, e.g. a screen larger than it can draw into.
    err << "gloam: screenshot " << file << ": " << e.what() << "\n";
    return false;
  }
  // Having no frame is no failure: the answer is true, and false is kept for a picture refused or
  // not written.
  if (!frame) {
    world.log().Line("Screenshot " + file + " skipped: nothing is drawn without a graphics context");
    return true;
  }
  std::string error;
  if (!frame->SavePng(file, error)) {
    err << "gloam: screenshot: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace gloam::app
