/*
 * Turns the game's state into one pad of input per frame: BeforeFrame starts with an empty Pad,
 * the current phase fills it and Send queues it. During the steps Reflexes goes first and may take
 * the frame; otherwise RunStep works on the current step. After the last step CheckEnd or
 * CheckDeath watches the screens. Fail, CheckEnd and CheckDeath set the outcome, and from then on
 * BeforeFrame does nothing. Limits are measured from stepStart_ or phaseStart_, so code that moves
 * to another step or phase must reset the matching one.
 */
#include "game/autopilot/Autopilot.h"

#include <cmath>
#include <sstream>

#include "engine/input.h"
#include "engine/nav.h"
#include "engine/playtest/address.h"
#include "engine/playtest/script.h"
#include "engine/ui.h"
#include "game/items/NotesController.h"
#include "game/movement/PlayerController.h"
#include "game/scripting/EventTargetTap.h"
#include "game/survival/BatteryBar.h"
#include "game/survival/FearBar.h"
#include "game/survival/Haunting.h"
#include "game/survival/SpinningPickUp.h"

namespace gloam::game {
namespace {

constexpr float kArrived = 0.45f;   // metres from a walk's point, across
constexpr float kAimed = 2.0f;      // degrees off the target at which the trigger is pulled
constexpr float kBeamTilt = 10;     // the flashlight's beam points this far below the view
constexpr float kWalkTurn = 50;     // further off the path than this, stop and turn first
constexpr float kTapEvery = 0.6f;   // seconds between trigger pulls at the same thing
constexpr float kThreatRange = 14;  // a hunting ghost nearer than this is burned
constexpr float kLowCharge = 0.15f, kHighFear = 0.7f;
constexpr float kDeathScreenWithin = 15, kRestartWithin = 12, kRestartedWithin = 3;
constexpr float kDegrees = 57.2957795f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// The yaw and pitch (positive looks down) from `from` towards `to`.
Vec2 AnglesTo(const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  // Yaw is 0 along +z and 90 along +x. The minus makes a lower target positive: 1 m down at 1 m
  // across gives a pitch of 45.
  return {std::atan2(d.x, d.z) * kDegrees, -std::atan2(d.y, glm::length(Flat(d))) * kDegrees};
}

// A missing object and one that is not live both give null, so callers need one test for "gone".
SceneObject* LiveObject(World& world, const std::string& path) {
  SceneObject* o = world.Find(path);
  return o && o->Live() ? o : nullptr;
}

std::string Seconds(double s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

std::string Describe(const Vec3& p) {
  std::ostringstream s;
  s.precision(3);
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}

}  // namespace

Autopilot::Autopilot(const Route& route, const std::string& death)
    : steps_(StepsFor(route, death)),
      death_(death),
      deathScreen_(route.deathScreen),
      restartButton_(route.restartButton),
      endScreen_(route.endScreen),
      endTexts_(route.endTexts),
      notes_(route.notes) {
  // StepsFor has already run in the initializer list and throws for an unknown death, so at()
  // finds its entry here.
  if (!death.empty()) {
    burnHauntings_ = route.deaths.at(death).burnHauntings;
    cause_ = route.deaths.at(death).cause;
  }
  // Without steps the run starts in the phase NextStep would enter after the last one, so
  // BeforeFrame does not index an empty list.
  if (steps_.empty()) phase_ = death.empty() ? Phase::End : Phase::DeathScreen;
}

double Autopilot::Now(const World& world) const { return world.clock().time; }

std::string Autopilot::StepLabel() const {
  if (current_ >= steps_.size()) return "after the last step";
  return "step " + std::to_string(current_) + " (beat \"" + steps_[current_].beat + "\")";
}

// Only records the failure; the code after the call still runs, so a caller with work left must
// return. The label comes from current_, so call it before moving to the next step.
void Autopilot::Fail(const std::string& why) {
  outcome_ = Outcome::Failed;
  report_ = "autopilot: " + StepLabel() + ": " + why;
}

// Clears what belongs to a single step. The -1 in lastTap_ means that no trigger has been pulled
// yet, and the -1 in lastReplan_ makes Walk plan a path and set a new time limit.
void Autopilot::NextStep(World& world) {
  ++current_;
  stepStart_ = Now(world);
  pausedFor_ = 0;
  lastTap_ = -1;
  lastReplan_ = -1;
  corners_.clear();
  if (current_ >= steps_.size()) {
    phase_ = death_.empty() ? Phase::End : Phase::DeathScreen;
    phaseStart_ = Now(world);
  }
}

void Autopilot::BeforeFrame(World& world) {
  if (outcome_ != Outcome::Running) return;
  Pad pad;
  // The pad must be connected before Send queues its first state. The step clock starts here too,
  // so game time from before the first call does not count against the first step.
  if (!connected_) {
    ApplyScriptInput(world.Get<InputSystem>(),
                     Json::parse(R"({"gamepad": {"id": 0, "connect": true}})"));
    connected_ = true;
    stepStart_ = Now(world);
  }
  if (PlayerController* player = PlayerController::localPlayer.get()) {
    // Learn how far a full stick turns the view in a frame, from the last frame's turn.
    const Vec2 look{player->lookX, player->lookY};
    const float turned = std::abs(DeltaAngle(lastLook_.x, look.x));
    // Frames with a weak stick, almost no turn or a jump of 45 degrees or more teach nothing. For
    // the others the rate moves three tenths of the way: at 2.5, a turn of 2 degrees with the
    // stick at 0.5 gives 0.7 * 2.5 + 0.3 * 4 = 2.95.
    if (std::abs(lastStick_.x) > 0.2f && turned > 0.05f && turned < 45)
      lookRate_ = 0.7f * lookRate_ + 0.3f * turned / std::abs(lastStick_.x);
    lastLook_ = look;
  }
  switch (phase_) {
    case Phase::Steps:
      if (!LiveObject(world, deathScreen_)) {
        // When Reflexes returns true the step waits. When it returns false it may still have set
        // west or north, and those go out together with the step's own input.
        if (!Reflexes(world, pad)) RunStep(world, steps_[current_], pad);
      } else if (death_.empty()) {
        Fail("the player died");
      } else {
        // The death came on the way to (or during) the death's last step.
        DeathCame(world);
      }
      break;
    case Phase::End:
      CheckEnd(world);
      break;
    default:
      CheckDeath(world);
      break;
  }
  // Kept so that the next frame can divide the turn it sees by the stick that caused it.
  lastStick_ = pad.rightStick;
  if (outcome_ == Outcome::Running || outcome_ == Outcome::Died) Send(world, pad);
}

void Autopilot::Send(World& world, const Pad& pad) {
  // A tap is a trigger pull: pressed in one frame, released in the next.
  const bool trigger = pad.trigger && !triggerHeld_;
  // Presses of a button nothing else uses, as the game scene starts, put it in gamepad mode
  // (touch controls hidden, taps at the crosshair).
  const bool wakePad = world.clock().sceneTime < 2 && world.clock().frameCount % 20 == 10;
  triggerHeld_ = trigger;
  Json step = {{"gamepad",
                {{"id", 0},
                 {"leftStick", {pad.leftStick.x, pad.leftStick.y}},
                 {"rightStick", {pad.rightStick.x, pad.rightStick.y}},
                 {"rightTrigger", trigger ? 1.0 : 0.0},
                 {"buttons",
                  {{"buttonSouth", pad.focus},
                   {"buttonWest", pad.west},
                   {"buttonNorth", pad.north},
                   {"leftShoulder", wakePad}}}}}};
  ApplyScriptInput(world.Get<InputSystem>(), step);
}

// Steers the right stick towards the point and tells whether the view is already within kAimed on
// both axes. The offset is taken off the wanted pitch: with kBeamTilt the view settles 10 degrees
// above the point, and the beam, 10 degrees below the view, falls on it.
bool Autopilot::Aim(const Vec3& point, float pitchOffset, Pad& pad) {
  PlayerController* player = PlayerController::localPlayer.get();
  if (!player || !player->camera) return false;
  const Vec2 want = AnglesTo(player->camera->transform().Position(), point);
  const float yawOff = DeltaAngle(player->lookX, want.x);
  const float pitchOff = (want.y - pitchOffset) - player->lookY;
  // Asks for half the remaining angle in a frame: 4 degrees off at a rate of 2.5 gives 0.5 * 4 /
  // 2.5 = 0.8. Smaller results are raised to 0.22, so the last degrees do not take ever weaker
  // pushes, and below half a degree the stick is let go.
  const auto stick = [this](float off) {
    if (std::abs(off) < 0.5f) return 0.0f;
    const float s = std::clamp(0.5f * off / lookRate_, -1.0f, 1.0f);
    return std::abs(s) < 0.22f ? std::copysign(0.22f, s) : s;
  };
  // A positive pitchOff means the view must go down, which is a negative stick y.
  pad.rightStick = {stick(yawOff), -stick(pitchOff)};
  return std::abs(yawOff) < kAimed && std::abs(pitchOff) < kAimed;
}

// A path that does not resolve, or a value that is not a number where a bound needs one, counts as
// "not yet" and not as a failure, so the caller goes on waiting until its limit. The bounds are
// strict: above 5 does not hold at 5.
bool Autopilot::Holds(World& world, const RouteStep& step) {
  std::string why;
  const auto place = playtest::Resolve(world, step.until, why);
  if (!place) return false;
  const Json value = place->Read();
  if (step.above) return value.is_number() && value.get<double>() > *step.above;
  if (step.below) return value.is_number() && value.get<double>() < *step.below;
  return playtest::Matches(value, step.equals, false, 0);
}

bool Autopilot::Reflexes(World& world, Pad& pad) {
  const double now = Now(world);
  BatteryBar* battery = BatteryBar::instance.get();
  // The 3 seconds between presses keep a charge that is still low in the next frames from pressing
  // again at once. The pills below follow the same rule.
  if (battery && BatteryBar::ammount < kLowCharge && battery->batteryNum > 0 &&
      now - lastBattery_ > 3) {
    pad.west = true;
    lastBattery_ = now;
  }
  FearBar* fear = FearBar::instance.get();
  if (fear && FearBar::ammount > kHighFear && fear->pillNum > 0 && now - lastPill_ > 3) {
    pad.north = true;
    lastPill_ = now;
  }
  if (!burnHauntings_ || !PlayerController::localPlayer) return false;
  const Vec3 me = PlayerController::localPlayer->transform().Position();
  // Takes the first hunting ghost in range in the order of the object list, which need not be the
  // nearest.
  for (SceneObject* o : world.AllObjects()) {
    Haunting* ghost = o->Get<Haunting>();
    if (!ghost || !ghost->target || !ghost->isActive || !o->Live()) continue;
    const Vec3 at = o->transform().Position() + Vec3(0, 1.0f, 0);
    if (glm::length(at - me) > kThreatRange) continue;
    // Focus begins once the aim is good and is then held for as long as BatteryBar reports
    // isFocus, even if the aim slips past kAimed.
    pad.focus = Aim(at, kBeamTilt, pad) || (BatteryBar::instance && BatteryBar::instance->isFocus);
    // RunStep and Walk take this time off their elapsed time, so a fight with a ghost does not use
    // up the step's limit.
    pausedFor_ += world.clock().frameTime;
    return true;
  }
  return false;
}

void Autopilot::RunStep(World& world, const RouteStep& step, Pad& pad) {
  const double elapsed = Now(world) - stepStart_ - pausedFor_;
  // Wait, Walk, Press and Until finish inside the switch; Tap and Burn break out of it and share
  // the code below.
  switch (step.kind) {
    case RouteStep::Kind::Wait:
      if (elapsed >= step.seconds) NextStep(world);
      return;
    case RouteStep::Kind::Walk:
      Walk(world, step, pad);
      return;
    case RouteStep::Kind::Press:
      if (step.target == "buttonWest")
        pad.west = true;
      else if (step.target == "buttonNorth")
        pad.north = true;
      else if (step.target == "buttonSouth")
        pad.focus = true;
      else
        return Fail("no gamepad button \"" + step.target +
                    "\" to press (buttonSouth, buttonWest, buttonNorth)");
      // One frame is enough: the next frame's Pad starts empty, which releases the button unless
      // something presses it again.
      NextStep(world);
      return;
    case RouteStep::Kind::Until:
      // Tested before the limit, so a condition that comes true in the very frame the time runs
      // out still passes.
      if (Holds(world, step)) return NextStep(world);
      if (elapsed > step.within)
        Fail(step.until + " did not become what the step waits for within " + Seconds(step.within));
      return;
    case RouteStep::Kind::Tap:
    case RouteStep::Kind::Burn:
      break;
  }
  SceneObject* target = LiveObject(world, step.target);
  const bool tappable = target && (target->Get<EventTargetTap>() || target->Get<SpinningPickUp>());
  // A tap that has not pulled the trigger yet needs its object: one that is not there (a wrong
  // path, or taken already) is a route that no longer fits the level, not a tap that succeeded.
  if (step.kind == RouteStep::Kind::Tap && lastTap_ < 0 && !target)
    return Fail(step.target + " is not there to tap");
  if (step.kind == RouteStep::Kind::Tap && lastTap_ < 0 && !tappable)
    return Fail(step.target + " has nothing to tap");
  // Without an "until", a tap is done when its object is gone or can no longer be tapped; the two
  // checks above make sure that the trigger was pulled before that. With an "until", the condition
  // alone decides, whether or not the object is still there.
  const bool done = step.until.empty() ? !target || (step.kind == RouteStep::Kind::Tap && !tappable)
                                       : Holds(world, step);
  if (done) return NextStep(world);
  if (elapsed > step.within)
    return Fail(
        std::string(step.kind == RouteStep::Kind::Tap ? "tapping " : "burning ") + step.target +
        (target ? " did not take within " : " is gone, and the step's wait did not end within ") +
        Seconds(step.within));
  // The object can be gone while the "until" is still to come; there is nothing to aim at, so the
  // step waits for the condition or the limit.
  if (!target) return;
  const Vec3 point = target->transform().Position();
  if (step.kind == RouteStep::Kind::Burn) {
    pad.focus =
        Aim(point, kBeamTilt, pad) || (BatteryBar::instance && BatteryBar::instance->isFocus);
    return;
  }
  // A pull that did not work is repeated after kTapEvery, until the step is done or out of time.
  if (Aim(point, 0, pad) && Now(world) - lastTap_ > kTapEvery) {
    pad.trigger = true;
    lastTap_ = Now(world);
  }
}

void Autopilot::Walk(World& world, const RouteStep& step, Pad& pad) {
  PlayerController* player = PlayerController::localPlayer.get();
  if (!player) return;
  const Vec3 me = player->transform().Position();
  const double now = Now(world);
  // Height is tested apart from the distance across, so standing right below a point on the next
  // floor does not count as arriving.
  if (glm::length(Flat(step.point - me)) < kArrived && std::abs(step.point.y - me.y) < 1.2f)
    return NextStep(world);
  // Planned again each half second from where the player stands by then, so drifting off the old
  // path corrects itself.
  if (lastReplan_ < 0 || now - lastReplan_ > 0.5) {
    const NavPath path = world.Get<NavSystem>().FindPath(me, step.point);
    if (path.status != NavPathStatus::Complete)
      return Fail("no way on the navmesh from " + Describe(me) + " to " + Describe(step.point) +
                  " (the path is " +
                  FieldTraits<NavPathStatus>::ToJson(path.status).get<std::string>() + ")");
    // A walker at half its speed gets there in time; a longer wait means it is stuck.
    if (lastReplan_ < 0) walkLimit_ = std::max<double>(step.within, 4 + path.Length());
    corners_ = path.corners;
    // The index belongs to the old list of corners and must start over with the new one.
    corner_ = 0;
    lastReplan_ = now;
  }
  // The limit is set by the step's first plan and later plans do not extend it; a path of 30 m
  // allows at least 34 seconds.
  if (now - stepStart_ - pausedFor_ > walkLimit_)
    return Fail("not at " + Describe(step.point) + " after " + Seconds(std::round(walkLimit_)) +
                "; at " + Describe(me));
  // Skips corners already reached but stops at the last one, so corner_ stays a valid index
  // whenever there are corners.
  while (corner_ + 1 < corners_.size() && glm::length(Flat(corners_[corner_] - me)) < 0.3f)
    ++corner_;
  if (corners_.empty()) return;
  const Vec3 next = corners_[corner_];
  const float yaw = AnglesTo(me, next).x;
  const float off = DeltaAngle(player->lookX, yaw);
  // Looks at a point 1 m ahead of the camera along the path and 0.15 m lower, about 8.5 degrees
  // down, so the view stays nearly level however close the corner is.
  Aim(player->camera ? player->camera->transform().Position() +
                           Vec3(std::sin(yaw / kDegrees), -0.15f, std::cos(yaw / kDegrees))
                     : next,
      0, pad);
  if (std::abs(off) < kWalkTurn) pad.leftStick = {0, 1};
}

void Autopilot::CheckEnd(World& world) {
  if (LiveObject(world, deathScreen_)) return Fail("the player died before the end screen");
  if (!LiveObject(world, endScreen_)) {
    if (Now(world) - phaseStart_ > 10)
      Fail("the end screen " + endScreen_ + " did not show within 10 s");
    // A screen that hides again loses its start time, so the half second below counts from when it
    // next shows.
    endShown_ = -1;
    return;
  }
  // The screen fills in its texts as it shows; read them a moment later.
  if (endShown_ < 0) endShown_ = Now(world);
  if (Now(world) - endShown_ < 0.5) return;
  // The -1 stands for no NotesController; it differs from any count ParseRoute accepts, so that
  // case fails in the comparison below.
  const int notes = NotesController::instance ? NotesController::instance->notesFound : -1;
  if (notes != notes_)
    return Fail("the end screen shows with " + std::to_string(notes) + " notes found, not " +
                std::to_string(notes_));
  std::string texts;
  for (const std::string& path : endTexts_) {
    const SceneObject* o = world.Find(path);
    const Text* text = o ? o->Get<Text>() : nullptr;
    // A missing text is written into the report and does not turn the win into a failure.
    texts += ", " + (text ? text->text : path + " has no text");
  }
  outcome_ = Outcome::Won;
  report_ = "autopilot: won in " + Seconds(std::round(endShown_)) + " of game time, " +
            std::to_string(notes) + " notes" + texts;
}

// Reached from the steps as well as from CheckDeath, so both ways pass the same test of the cause.
// Without a cause, any death is accepted.
void Autopilot::DeathCame(World& world) {
  if (cause_ && !Holds(world, *cause_)) {
    std::string why;
    // Resolved once more just for the message, to show the value read or the reason why the path
    // names nothing.
    const auto place = playtest::Resolve(world, cause_->until, why);
    return Fail("the death screen shows, but the death is not by " + death_ + ": " + cause_->until +
                (place ? " reads " + place->Read().dump() : " names nothing (" + why + ")"));
  }
  phase_ = Phase::RestartButton;
  phaseStart_ = Now(world);
}

void Autopilot::CheckDeath(World& world) {
  const double since = Now(world) - phaseStart_;
  const auto next = [&](Phase phase) {
    phase_ = phase;
    phaseStart_ = Now(world);
  };
  switch (phase_) {
    case Phase::DeathScreen:
      if (LiveObject(world, deathScreen_)) return DeathCame(world);
      if (since > kDeathScreenWithin)
        Fail("the death \"" + death_ + "\" did not come: no death screen within " +
             Seconds(kDeathScreenWithin));
      return;
    case Phase::RestartButton: {
      SceneObject* button = LiveObject(world, restartButton_);
      if (!button) {
        if (since > kRestartWithin)
          Fail("no restart button within " + Seconds(kRestartWithin) + " of the death screen");
        return;
      }
      const UIRect* rect = button->Get<UIRect>();
      if (!rect) return Fail(restartButton_ + " has no UIRect to click");
      const auto c = rect->WorldCorners();
      // The mean of two opposite corners: (100, 40) and (300, 80) give (200, 60).
      const Vec2 middle = (c[0] + c[2]) * 0.5f;
      // Pressed in this frame, released in the next: a click.
      const bool press = !clicked_;
      clicked_ = true;
      ApplyScriptInput(world.Get<InputSystem>(),
                       Json{{"mouse", {{"position", {middle.x, middle.y}}, {"left", press}}}});
      // The press stays in this phase and the release moves on, so the time allowed for the
      // restart counts from the release.
      if (!press) next(Phase::Restarted);
      return;
    }
    default: {
      // These must all hold in the same frame. The low scene time tells a newly started scene from
      // the one the player died in; if no such frame comes within 5 seconds of the release, the
      // restart has failed.
      const bool fresh = !LiveObject(world, deathScreen_) && PlayerController::localPlayer &&
                         NotesController::instance && NotesController::instance->notesFound == 0 &&
                         world.clock().sceneTime < kRestartedWithin;
      if (fresh && world.ActiveScene().Name() != "startScene") {
        outcome_ = Outcome::Died;
        report_ = "autopilot: died by " + death_ + " at " + StepLabel() +
                  "; death screen, restart button and a fresh run";
      } else if (since > kRestartedWithin + 2) {
        Fail("the restart button did not begin a fresh run");
      }
      return;
    }
  }
}

}  // namespace gloam::game
