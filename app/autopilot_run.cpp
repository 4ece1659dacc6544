/*
 * Drives a level from a route file by giving an autopilot a turn before each frame. RunAutopilot
 * works out the route's path from the scene option, reads the route, then hands one shared step
 * function to the windowed runner or calls it in its own loop. The autopilot's outcome and the
 * world's load state decide the exit code once the loop is over. ValidateRoute uses the same
 * reader and keeps only its error text.
 */
#include "app/autopilot_run.h"

#include <ostream>

#include "app/windowed.h"
#include "engine/playtest.h"
#include "game/autopilot/Autopilot.h"

namespace gloam::app {
namespace {

constexpr float kLongestRun = 900;  // seconds of game time, unless --seconds says otherwise

std::string RouteName(const Options& o) {
  if (!o.scene || *o.scene == "startScene") return "gameScene";
  std::string name = *o.scene;
  // The folder stays in the name: "maps/cellar.json" becomes "maps/cellar", so its route is looked
  // for beside the scene file.
  if (name.ends_with(".json")) name.resize(name.size() - 5);
  return name;
}

}  // namespace

std::vector<std::string> ValidateRoute(const std::string& file) {
  try {
    game::ReadRoute(file);
    return {};
  } catch (const game::RouteError& e) {
    return {e.what()};
  }
}

int RunAutopilot(World& world, const Options& o, float dt, const std::function<float(float)>& frameTime,
                 Window* window, std::ostream& out, std::ostream& err) {
  const std::string name = RouteName(o);
  const bool isPath = o.scene && o.scene->ends_with(".json");
  const auto file = isPath ? std::optional<std::filesystem::path>(name + ".route.json")
                           : content::Resolve("scenes/" + name + ".route.json");
  std::optional<game::Autopilot> pilot;
  try {
    // Thrown inside the try, so a missing route takes the same report and exit code 2 as a
    // malformed one.
    if (!file)
      throw game::RouteError("no route scenes/" + name + ".route.json below the content folder");
    pilot.emplace(game::ReadRoute(file->string()), *o.autopilot);
  } catch (const game::RouteError& e) {
    err << "gloam: autopilot: " << e.what() << "\n";
    return 2;
  }
  // This limit also holds when only --frames is given.
  const float seconds = o.seconds ? *o.seconds : kLongestRun;
  const auto step = [&](World& w) {
    // The limits are tested before the autopilot acts: with --frames 3, the step refuses once
    // frameCount is 3.
    if (pilot->outcome() != game::Autopilot::Outcome::Running || w.clock().time >= seconds || w.FailedLoad() ||
        (o.frames && static_cast<long long>(w.clock().frameCount) >= *o.frames))
      return false;
    pilot->BeforeFrame(w);
    return true;
  };
  if (window) {
    RunWindowed(world, *window, o, frameTime, true, step);
  } else {
    while (step(world)) world.Frame(frameTime(dt));
  }
  if (world.FailedLoad()) return 1;  // the run says which scene did not load
  if (pilot->outcome() == game::Autopilot::Outcome::Running) {
    if (o.frames && static_cast<long long>(world.clock().frameCount) >= *o.frames)
      out << "autopilot: still on the route after " << *o.frames << " frames\n";
    else
      out << "autopilot: still on the route after " << seconds << " s of game time\n";
    return 1;
  }
  out << pilot->report() << "\n";
  return pilot->outcome() == game::Autopilot::Outcome::Failed ? 1 : 0;
}

}  // namespace gloam::app
