#pragma once
// The autopilot plays a level along its route (Route.h) through the real input path: each frame
// it decides what a player would do and queues it as gamepad and mouse input, reading the game's
// state but never writing it. It walks navmesh paths to the route's points, turns the view to
// what it taps or burns, pulls the trigger at the crosshair, and on its own changes batteries,
// takes pills and burns the hauntings that hunt it. A win ends on the end screen; a death ends
// after the death screen, the restart button and the fresh run it starts.

#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/autopilot/Route.h"

namespace gloam::game {

class Autopilot {
 public:
  enum class Outcome { Running, Won, Died, Failed };

  // `death` empty plays the win; otherwise the death of that kind. Throws RouteError for a kind
  // the route does not have.
  Autopilot(const Route& route, const std::string& death);

  // Queues this frame's input; call before each World::Frame while the outcome is Running.
  void BeforeFrame(World& world);
  Outcome outcome() const { return outcome_; }
  // The failure (which step, which beat, why) or the summary of a win or a death.
  const std::string& report() const { return report_; }

 private:
  enum class Phase { Steps, End, DeathScreen, RestartButton, Restarted };
  struct Pad {
    Vec2 leftStick{0}, rightStick{0};
    bool trigger = false, focus = false, west = false, north = false;
  };

  void RunStep(World& world, const RouteStep& step, Pad& pad);
  void Walk(World& world, const RouteStep& step, Pad& pad);
  bool Aim(const Vec3& point, float pitchOffset, Pad& pad);
  bool Reflexes(World& world, Pad& pad);
  bool Holds(World& world, const RouteStep& step);
  void CheckEnd(World& world);
  void CheckDeath(World& world);
  // The death screen showed: the death's cause must hold before the restart is tried.
  void DeathCame(World& world);
  void Send(World& world, const Pad& pad);
  void NextStep(World& world);
  void Fail(const std::string& why);
  std::string StepLabel() const;
  double Now(const World& world) const;

  std::vector<RouteStep> steps_;
  std::string death_;
  bool burnHauntings_ = true;
  std::optional<RouteStep> cause_;
  std::string deathScreen_, restartButton_, endScreen_;
  std::vector<std::string> endTexts_;
  int notes_ = 10;

  Outcome outcome_ = Outcome::Running;
  std::string report_;
  Phase phase_ = Phase::Steps;
  std::size_t current_ = 0;
  double stepStart_ = 0, pausedFor_ = 0, lastTap_ = -1, lastBattery_ = -10, lastPill_ = -10;
  double phaseStart_ = 0, lastReplan_ = -1, walkLimit_ = 0, endShown_ = -1;
  bool connected_ = false, clicked_ = false, triggerHeld_ = false;
  std::vector<Vec3> corners_;
  std::size_t corner_ = 0;
  float lookRate_ = 2.5f;  // degrees of turn per frame at a full stick, learnt as it turns
  Vec2 lastStick_{0};
  Vec2 lastLook_{0};
};

}  // namespace gloam::game
