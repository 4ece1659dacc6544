/*
 * Shows a series of control hints, one at a time, worded for the input device in use and the
 * controls bound at that moment. OnFrame is the timer: it moves `shown` and `elapsed` on, asks
 * Hint for the next line and switches the band. Hint picks the wording by ControlSetInUse and gets
 * control names from BoundControls, which searches the game, survival and menu bindings together.
 * Hold keeps the band away for a while.
 */
#include "game/input/ControlHints.h"

#include <algorithm>
#include <vector>

#include "engine/input.h"
#include "engine/reflect/field_traits.h"
#include "game/input/ControlNames.h"
#include "game/input/GameInput.h"
#include "game/input/SurvivalInput.h"
#include "game/menu/MenuInput.h"
#include "game/settings/Settings.h"
#include "game/survival/BatteryBar.h"

namespace gloam::game {

Ref<ControlHints> ControlHints::instance;

GLOAM_DESCRIBE(ControlHints, Component) {
  r.ClassWide("instance", &ControlHints::instance);
  r.Field("band", &ControlHints::band);
  r.Field("line", &ControlHints::line);
  r.Field("controls", &ControlHints::controls);
  r.Field("showSeconds", &ControlHints::showSeconds);
  r.Field("gapSeconds", &ControlHints::gapSeconds);
  r.Field("shown", &ControlHints::shown);
  r.Field("elapsed", &ControlHints::elapsed);
  r.Field("heldFor", &ControlHints::heldFor);
  r.Operation("Hint", &ControlHints::Hint);
}

namespace {

std::vector<InputBinding> LiveBindings() {
  std::vector<InputBinding> all = GameInput::input ? GameInput::input->asset().bindings() : std::vector<InputBinding>{};
  for (auto* more : {&SurvivalInput::Bindings, &MenuInput::Bindings})
    for (InputBinding& binding : more()) all.push_back(std::move(binding));
  return all;
}

}  // namespace

ControlSet ControlSetInUse(const GamepadManager* controls) {
  // A gamepad in use wins over the pointer; touch is what remains when the pointer is not
  // captured.
  if (controls && controls->usingGamepad()) return ControlSet::Gamepad;
  return Settings::PointerCaptured() ? ControlSet::KeyboardAndMouse : ControlSet::Touch;
}

// Collects the names of an action's controls for one device. Parts of a composite are joined with
// spaces in the fixed order up, left, down, right and come first; single controls follow after
// "or". Parts named W, A, S, D and a single control X read "W A S D or X", in whatever order they
// are bound.
std::string BoundControls(const std::string& action, ControlSet scheme, GamepadFamily family) {
  static const char* const kPartOrder[] = {"up", "left", "down", "right"};
  std::vector<std::string> names;
  std::string parts[4];
  for (const InputBinding& binding : LiveBindings()) {
    // The composite entry itself is skipped because its parts carry the controls; the mouse
    // position is a pointer, not something to press.
    if (binding.action != action || binding.isComposite || binding.path == "<Mouse>/position") continue;
    const bool gamepad = binding.path.rfind("<Gamepad>/", 0) == 0;
    const bool keyOrMouse = binding.path.rfind("<Keyboard>/", 0) == 0 || binding.path.rfind("<Mouse>/", 0) == 0;
    if (!(scheme == ControlSet::Gamepad ? gamepad : keyOrMouse)) continue;
    const std::string name = ControlDisplayName(binding.path, family);
    bool part = false;
    for (int i = 0; i < 4; ++i)
      if (binding.isPartOfComposite && binding.name == kPartOrder[i]) {
        parts[i] = name;
        part = true;
      }
    if (!part) names.push_back(name);
  }
  std::string group;
  for (const std::string& part : parts)
    if (!part.empty()) group += (group.empty() ? "" : " ") + part;
  if (!group.empty()) names.insert(names.begin(), group);
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " or ") + name;
  return out.empty() ? "(unbound)" : out;
}

void ControlHints::OnCreate() {
  instance = this;
  Show(false);
}

void ControlHints::Hold(float seconds) {
  // The longer hold wins: asking for 2 s while 5 s remain leaves 5.
  if (ControlHints* hints = instance.get()) hints->heldFor = std::max(hints->heldFor, seconds);
}

void ControlHints::Show(bool visible) {
  if (SceneObject* shownBand = band.get()) shownBand->Activate(visible);
}

// `index` counts from 0 and must stay below kHintCount, as the touch texts are read straight from
// an array of that size.
std::string ControlHints::Hint(int index) const {
  const ControlSet scheme = ControlSetInUse(controls.get());
  const GamepadFamily family = ShownGamepadFamily(world().Get<InputSystem>());
  const auto keys = [&](const char* action) { return BoundControls(action, scheme, family); };
  const char* const burn = " focuses the beam: it burns ghosts, and drains the battery faster";
  switch (scheme) {
    case ControlSet::Touch: {
      static const char* const kTouch[kHintCount] = {
          "Drag the stick to walk; drag on the right of the screen to look",
          "Tap a thing to take it",
          "The round button focuses the beam: it burns ghosts, and drains the battery faster",
          "The battery and pill buttons use a spare battery or a pill against fear",
          "Notes and the pause menu are at the top right"};
      return kTouch[index];
    }
    case ControlSet::Gamepad:
      switch (index) {
        case 0: return "Left stick: walk    Right stick: look";
        case 1: return keys("Tap") + ": take what lies under the crosshair";
        case 2: return keys("Flashlight") + burn;
        case 3: return keys("UseBattery") + ": a spare battery    " + keys("UsePill") + ": a pill against fear";
        default: return keys("Notes") + ": notes    " + keys("Pause") + ": pause";
      }
    case ControlSet::KeyboardAndMouse:
      switch (index) {
        case 0: return keys("Move") + ": walk    the mouse: look";
        case 1: return keys("Tap") + ": take what lies under the crosshair";
        case 2: return keys("Focus") + burn;
        case 3: return keys("UseBattery") + ": a spare battery    " + keys("UsePill") + ": a pill against fear";
        default: return keys("Notes") + ": notes    " + keys("Pause") + ": pause";
      }
  }
  return {};
}

void ControlHints::OnFrame() {
  if (!Settings::hints || !BatteryBar::hasControl || shown > kHintCount) {
    Show(false);
    return;
  }
  // A hold freezes `elapsed`, so an interrupted hint comes back for the rest of its time.
  if (heldFor > 0) {
    heldFor -= world().clock().frameTime;
    Show(false);
    return;
  }
  // `shown` counts the hints begun, so it is also the next one's index. With showSeconds 6 and
  // gapSeconds 2 a line is visible for 6 s and hidden for 2 s, and the next begins at 8 s.
  if (shown == 0 || elapsed >= showSeconds + gapSeconds) {
    if (shown == kHintCount) {
      // One past kHintCount marks the series as finished, which the first test of OnFrame looks
      // for.
      ++shown;
      Show(false);
      Settings::Change("hints", false);  // seen once: later runs start without them
      return;
    }
    // Worded once as the hint begins, so a change of device shows from the next hint on.
    if (Text* text = line.get()) text->SetText(Hint(shown));
    ++shown;
    elapsed = 0;
  }
  Show(elapsed < showSeconds);
  elapsed += world().clock().frameTime;
}

}  // namespace gloam::game
