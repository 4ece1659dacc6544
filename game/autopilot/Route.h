#pragma once
// A route through a level for the autopilot: level data beside the scene
// (content/scenes/NAME.route.json), so the route moves with the rooms.
//
//   { "steps": [
//       {"beat": "wake up", "wait": 9.5},
//       {"beat": "bedroom", "walk": [7.6, 3.5, 8.4]},                 a point on the navmesh
//       {"beat": "bedroom", "tap": "Note0/TapArea"},                  turn to it, pull the trigger
//       {"beat": "ladder", "tap": "Ladder/Rungs", "until": "Player.position.y", "above": 6.5},
//       {"beat": "monster", "burn": "BigMonster/Burnable", "until": "BigMonster.active",
//        "equals": false, "within": 20},                              aim the focused beam at it
//       {"beat": "cellar", "id": "gas", "until": "Gas.active", "equals": true, "within": 4},
//       {"beat": "end", "press": "buttonWest"}],                      a gamepad button, tapped
//     "deaths": { "gas": {"from": "gas", "steps": [ {"beat": "wait for the gas", "wait": 30} ],
//                         "cause": {"until": "Gas/DeathByGas.timeLeft", "below": 0.001}},
//                 "haunting": {"from": "...", "burnHauntings": false, "steps": [...]} },
//     "deathScreen": "Canvas/DeadImage", "restartButton": "Canvas/RestartButton",
//     "endScreen": "Canvas/EndScreen", "endTexts": ["Canvas/EndScreen/TimeTook", ...],
//     "notes": 10 }                                                  notes found by the end screen
//
// A step may hold "until" with "equals", "above" or "below" (and "within" seconds, default 8):
// it is done when the address reads so. A tap without "until" is done when its target is gone
// or no longer tappable. A death plays the steps up to the one with the id "from", then its own
// steps, and expects the death screen, the restart button and a fresh run after the restart; its
// "cause" (an address and one of "equals", "above" or "below") must read so when the death screen
// shows, so that another death on the way does not pass for this one.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/reflect/field_traits.h"

namespace gloam::game {

struct RouteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RouteStep {
  enum class Kind { Wait, Walk, Tap, Burn, Press, Until };
  Kind kind = Kind::Wait;
  std::string beat;
  std::string id;
  float seconds = 0;   // wait
  Vec3 point{0};       // walk
  std::string target;  // tap, burn: an object path; press: a gamepad button
  std::string until;   // an address, read each frame
  Json equals;         // null when "above" or "below" is used
  std::optional<double> above, below;
  float within = 8;
};

struct RouteDeath {
  std::string from;  // the id of the last win step played before `steps`
  std::vector<RouteStep> steps;
  bool burnHauntings = true;  // false lets a hunting ghost reach the player
  std::optional<RouteStep> cause;  // an "until" step that holds once this death has come
};

struct Route {
  std::vector<RouteStep> steps;
  std::map<std::string, RouteDeath> deaths;
  std::string deathScreen, restartButton, endScreen;
  std::vector<std::string> endTexts;
  int notes = 10;
};

// Throws RouteError naming the step and what is wrong.
Route ParseRoute(const Json& json);
Route ReadRoute(const std::string& file);

// The win's steps, or those of the death `kind` (the win's up to its "from" step, then its own).
std::vector<RouteStep> StepsFor(const Route& route, const std::string& kind);

}  // namespace gloam::game
