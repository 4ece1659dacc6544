#pragma once
// What a run draws with, and the windowed run itself. A windowed run draws into its window; a
// headless run makes an offscreen context only when it has pictures to take (--screenshot or
// screenshot steps), since drawing costs time; without any context, drawing is skipped.

#include "app/options.h"
#include "engine/platform.h"
#include "engine/render.h"

#include <functional>
#include <iosfwd>
#include <memory>

namespace gloam::app {

// Made before the World and gone after it, so that the renderer's GL objects go first.
struct Graphics {
  std::unique_ptr<Window> window;
  std::unique_ptr<OffscreenContext> offscreen;
  std::string missing;  // headless with pictures to take: why no context could be made

  // Windowed: throws std::runtime_error when no window can be opened.
  static Graphics Open(const Options& options, bool headlessPictures, const Screen& screen);
  // Lets the World's renderer draw with this context (nothing without one; the reason is logged).
  void Attach(World& world) const;
};

// Runs frames in the window until it is closed (or --frames / --seconds are up). `frameTime` turns
// the paced frame time into the one to run; without `liveInput` the window's input is ignored.
// `beforeFrame`, when given, runs before each frame and stops the run by answering false.
void RunWindowed(World& world, Window& window, const Options& options,
                 std::function<float(float)> frameTime, bool liveInput,
                 std::function<bool(World&)> beforeFrame = {});

// The playtest's screenshot step and --screenshot: the current frame as a PNG. Without a context
// the picture is skipped with a log line; a picture that cannot be drawn or written is reported on
// `err` and answers false.
bool SaveScreenshot(World& world, const std::string& file, std::ostream& err);

}  // namespace gloam::app
