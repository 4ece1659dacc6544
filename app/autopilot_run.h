#pragma once
// `gloam --autopilot [death=KIND]`: the level's route played by the autopilot, headless or in
// the window. The route is scenes/NAME.route.json beside the scene the run starts in
// (scenes/gameScene.route.json for the start scene).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core.h"

namespace gloam {
class Window;
}

namespace gloam::app {

// 0 when the run ends as the route says (the end screen, or the death and a fresh run), 1 when a
// step fails or time (--seconds) or frames (--frames) run out, 2 when the route is missing or
// malformed. `frameTime` passes each frame's time through (a recording keeps it).
int RunAutopilot(World& world, const Options& options, float dt, const std::function<float(float)>& frameTime,
                 Window* window, std::ostream& out, std::ostream& err);

// What `gloam validate` says of a route file: nothing when it reads, else its one error.
std::vector<std::string> ValidateRoute(const std::string& file);

}  // namespace gloam::app
