/*
 * Builds the pause menu's panel in code and runs it frame by frame. OnCreate makes a fixed set of
 * rows once; ShowPage then fills entries_ with closures that read and change Settings, and Redraw
 * copies the visible part of that list into the rows. Input comes from MenuInput through OnFrame
 * and from taps on MenuRow, and both reach Choose and StepEntry. While a key is being rebound,
 * capturing_ holds the binding's id and normal navigation waits. Open and Close go through
 * HoldGame, which stops and restores time, sound and game input together.
 */
#include "game/menu/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/reflect/field_traits.h"
#include "engine/ui.h"
#include "game/flow/Objectives.h"
#include "game/input/ControlNames.h"
#include "game/input/GameInput.h"
#include "game/input/SurvivalInput.h"
#include "game/items/NotesController.h"
#include "game/menu/MenuInput.h"
#include "game/menu/MenuRow.h"
#include "game/menu/PointerRelease.h"
#include "game/settings/Settings.h"

namespace gloam::game {

GLOAM_DESCRIBE(PauseMenu, Component) {
  r.Field("restartScene", &PauseMenu::restartScene);
  r.ReadOnlyProperty("isOpen", &PauseMenu::IsOpen);
  r.ReadOnlyProperty("page", &PauseMenu::Page);
  r.ReadOnlyProperty("focus", &PauseMenu::Focus);
  r.ReadOnlyProperty("entries", &PauseMenu::Entries);
  r.Operation("Open", &PauseMenu::Open);
  r.Operation("Resume", &PauseMenu::Resume);
  r.Operation("Choose", &PauseMenu::Choose);
  r.Operation("StepEntry", &PauseMenu::StepEntry);
}

namespace {

constexpr int kRowsShown = 8;
constexpr float kRowHeight = 50;
constexpr float kRowGap = 8;
constexpr Vec2 kPanelSize{680, 640};
// The smallest text, 3 % of the canvas's short side (720): readable on a phone.
constexpr float kSmallText = 22;
const Color kRowColor{0.17f, 0.17f, 0.19f, 0.92f};
const Color kFocusColor{0.55f, 0.42f, 0.16f, 1};
const Color kTextColor{0.92f, 0.9f, 0.86f, 1};

SceneObject& Element(World& world, SceneObject& parent, const char* name, Vec2 anchorFrom,
                     Vec2 anchorTo, Vec2 position, Vec2 size) {
  SceneObject& object = world.CreateObject(name, &parent);
  UIRect* rect = object.AddComponent<UIRect>();
  rect->anchorFrom = anchorFrom;
  rect->anchorTo = anchorTo;
  rect->offset = position;
  rect->size = size;
  return object;
}

UIImage& Fill(SceneObject& object, Color color, const char* sprite = nullptr) {
  UIImage* image = object.AddComponent<UIImage>();
  image->color = color;
  if (sprite) image->sprite = Sprite::Named(sprite);
  return *image;
}

Text& Label(World& world, SceneObject& parent, const char* name, TextAnchor alignment,
            float fontSize, Vec2 anchorFrom, Vec2 anchorTo) {
  SceneObject& object = Element(world, parent, name, anchorFrom, anchorTo, {0, 0}, {-24, 0});
  Text* text = object.AddComponent<Text>();
  text->alignment = alignment;
  text->fontSize = fontSize;
  text->color = kTextColor;
  text->wrap = false;
  return *text;
}

std::string Format(const char* pattern, double value) {
  char out[32];
  std::snprintf(out, sizeof out, pattern, value);
  return out;
}

float Number(const std::string& setting) {
  // Settings are found by their reflected name and read without an object, since they are
  // class-wide. The name has to be that of an existing float setting, because the result of the
  // lookup is used directly.
  return Settings::StaticClass().FindField(setting)->access->Get(nullptr).get<float>();
}

// A number stepped within its range, kept on the step's grid so that repeated steps do not drift.
void StepNumber(const std::string& setting, int step, double increment, double min, double max) {
  const double now = Number(setting);
  // Rounding puts a value from between grid points back on the grid: 0.84 with an increment of 0.1
  // and one step up is round(8.4 + 1) * 0.1 = 0.9. The clamp comes last, so the result stays in
  // range even when the bounds lie off the grid.
  const double next = std::clamp(std::round(now / increment + step) * increment, min, max);
  Settings::Change(setting, next);
}

void Toggle(const std::string& setting) {
  Settings::Change(setting, !Settings::StaticClass().FindField(setting)->access->Get(nullptr).get<bool>());
}

std::string OnOff(bool on) { return on ? "On" : "Off"; }

// Searching backwards from position 0 can match at the very start only, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The keys and buttons a player may move an action to: every binding of the game's actions to a
// keyboard key, a gamepad button or a mouse button other than the left one (sticks, pointers and
// the left button, which works the menus, stay as they are).
bool Remappable(const InputBinding& binding) {
  // The composite itself stands for no single key; its parts are bindings of their own and are
  // listed one by one.
  if (binding.isComposite) return false;
  const std::string& path = binding.path;
  if (StartsWith(path, "<Keyboard>/")) return true;
  // Asking for "Button" in the path keeps out mouse controls such as movement, which cannot stand
  // in for a key.
  if (StartsWith(path, "<Mouse>/")) return path.find("Button") != std::string::npos && path != "<Mouse>/leftButton";
  return StartsWith(path, "<Gamepad>/") && path.find("Stick") == std::string::npos;
}

std::string BindingLabel(const InputBinding& binding) {
  static const std::pair<const char*, const char*> kParts[] = {
      {"up", "Walk forward"}, {"down", "Walk back"}, {"left", "Walk left"}, {"right", "Walk right"}};
  // The parts of a composite are told apart by their own names, since they share one action. A
  // part with a listed name returns here, without the device suffix added below; another part
  // falls through to its action's name.
  if (binding.isPartOfComposite)
    for (const auto& [part, label] : kParts)
      if (binding.name == part) return label;
  static const std::pair<const char*, const char*> kActions[] = {
      {"Tap", "Tap"},           {"Flashlight", "Flashlight focus"}, {"Focus", "Flashlight focus"},
      {"UseBattery", "Use a battery"}, {"UsePill", "Take a pill"},     {"Notes", "Notes"}};
  // An action missing from the table keeps its own name as its label.
  std::string label = binding.action;
  for (const auto& [action, name] : kActions)
    if (binding.action == action) label = name;
  if (StartsWith(binding.path, "<Gamepad>/")) return label + " (gamepad)";
  return label + (StartsWith(binding.path, "<Mouse>/") ? " (mouse)" : " (keyboard)");
}

// Every binding of the game's action assets, in asset order.
std::vector<InputBinding> GameBindings() {
  // The game's own map may not exist yet, in which case the list starts empty and holds the
  // survival actions alone.
  std::vector<InputBinding> all = GameInput::input ? GameInput::input->asset().bindings() : std::vector<InputBinding>{};
  for (InputBinding& binding : SurvivalInput::Bindings()) all.push_back(std::move(binding));
  return all;
}


}  // namespace

void PauseMenu::OnCreate() {
  BuildPanel();
  Settings::Apply(world());  // the field of view of this scene's cameras
}

// Creates the whole panel once and leaves it inactive until Open. The rows are made without texts,
// which Redraw supplies. The order in which children are created matters, because Redraw reaches
// some of them by index.
void PauseMenu::BuildPanel() {
  World& w = world();
  SceneObject& root = Element(w, object(), "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  root.Get<UIRect>()->wholeScreen = true;  // the dimming reaches under a notch; the frame does not
  Fill(root, {0, 0, 0, 0.72f});
  SceneObject& frame = Element(w, root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize);
  Fill(frame, {0.08f, 0.08f, 0.1f, 0.96f});
  SceneObject& title = Element(w, frame, "Title", {0, 1}, {1, 1}, {0, -45}, {0, 60});
  Text& titleText = *title.AddComponent<Text>();
  titleText.alignment = TextAnchor::MiddleCenter;
  titleText.fontSize = 40;
  titleText.color = kTextColor;
  title_ = &title;
  for (int i = 0; i < kRowsShown; ++i) {
    // Rows go downwards from the frame's top edge, 58 units apart: -105, -163 and so on to -511
    // for the eighth.
    const float y = -105 - static_cast<float>(i) * (kRowHeight + kRowGap);
    SceneObject& row = Element(w, frame, "Row", {0.5f, 1}, {0.5f, 1}, {0, y}, {kPanelSize.x - 60, kRowHeight});
    Fill(row, kRowColor, "rounded");
    MenuRow* hit = row.AddComponent<MenuRow>();
    hit->menu = this;
    hit->row = i;
    // Redraw takes child 0 of a row as its label and child 1 as its value, so these two lines must
    // keep their order and stay the row's first children.
    Label(w, row, "Label", TextAnchor::MiddleLeft, 26, {0, 0}, {0.6f, 1});
    Label(w, row, "Value", TextAnchor::MiddleRight, 26, {0.55f, 0}, {1, 1});
    rows_.emplace_back(&row);
  }
  SceneObject& calibration = Element(w, frame, "Calibration", {0.5f, 0}, {0.5f, 0}, {0, 110}, {300, 70});
  Fill(calibration, {0, 0, 0, 1});
  // The mark has to be the first child here; Redraw recolours child 0.
  SceneObject& mark = Element(w, calibration, "Mark", {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 0}, {44, 44});
  Fill(mark, {0.03f, 0.03f, 0.03f, 1}, "circle");
  Label(w, calibration, "Hint", TextAnchor::MiddleLeft, kSmallText, {0.45f, 0}, {1, 1}).text =
      "barely visible";
  calibration_ = &calibration;
  SceneObject& objective = Element(w, frame, "Objective", {0, 0}, {1, 0}, {0, 130}, {-40, 64});
  Text& objectiveText = *objective.AddComponent<Text>();
  objectiveText.alignment = TextAnchor::MiddleCenter;
  objectiveText.fontSize = 26;
  objectiveText.color = {0.93f, 0.9f, 0.8f, 1};
  objective_ = &objective;
  // Two lines at most, under the rows.
  SceneObject& hint = Element(w, frame, "Hint", {0, 0}, {1, 0}, {0, 42}, {-40, 64});
  Text& hintText = *hint.AddComponent<Text>();
  hintText.alignment = TextAnchor::MiddleCenter;
  hintText.fontSize = kSmallText;
  hintText.color = {0.7f, 0.68f, 0.64f, 1};
  hint_ = &hint;
  panel_ = &root;
  root.Activate(false);
}

void PauseMenu::OnFirstFrame() {
  // The flag is cleared as it is read, so the menus of later scenes do not open by themselves.
  if (!std::exchange(Settings::firstLaunch, false)) return;
  Open();
  // Open has just shown the main page; this replaces it before the player can act on it.
  ShowPage("brightness");
}

void PauseMenu::OnRemove() {
  // A scene that goes while its menu is open would otherwise leave the clock at 0 and the sound
  // paused. A menu that holds nothing must not touch either.
  if (heldByUs_) HoldGame(false);
}

// Stops or releases the game. Calls have to alternate: a second hold in a row would save the scale
// of 0 set by the first, and the release would then restore a standstill. The open_ tests in Open
// and Close keep to this.
void PauseMenu::HoldGame(bool held) {
  World& w = world();
  heldByUs_ = held;
  GameInput::heldByMenu = held;
  w.Get<AudioSystem>().PauseAll(held);
  if (held) {
    // The scale is saved rather than taken to be 1, so a menu opened over the notes screen, where
    // time already stands still, returns to a scale of 0.
    scaleBefore_ = w.clock().scale;
    w.clock().scale = 0;
  } else {
    w.clock().scale = scaleBefore_;
  }
}

void PauseMenu::Open() {
  if (open_) return;
  open_ = true;
  HoldGame(true);
  if (panel_) panel_->Activate(true);
  ShowPage("main");
}

void PauseMenu::Close() {
  if (!open_) return;
  open_ = false;
  // A rebind still waiting for its key is dropped, so it does not resume when the menu opens next.
  capturing_.clear();
  HoldGame(false);
  if (panel_) panel_->Activate(false);
}

void PauseMenu::Resume() { Close(); }

// Goes one level up: first out of a waiting rebind, then from a settings group to the settings
// page, from there to the main page, and from the main page out of the menu.
void PauseMenu::Back() {
  if (!capturing_.empty()) {
    capturing_.clear();
    Redraw();
    return;
  }
  if (page_ == "main") Close();
  else ShowPage(page_ == "settings" ? "main" : "settings");
}

void PauseMenu::ShowPage(std::string page) {
  const std::string from = page_;
  page_ = std::move(page);
  entries_ = BuildPage(page_);
  // The first entry has the focus unless the loop finds a match. Page names are lower case and
  // labels are capitalised, so the comparison ignores case: leaving "sound" for the settings page
  // lands on "Sound".
  focus_ = 0;
  // Going back lands on the entry of the page left.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!from.empty() && entries_[i].label.size() == from.size() &&
        std::equal(from.begin(), from.end(), entries_[i].label.begin(),
                   [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      focus_ = static_cast<int>(i);
  // Scrolling starts from the top, and Redraw moves it down again if the focused entry lies
  // further on.
  first_ = 0;
  Redraw();
}

// Makes a page's entries, each with a label and up to three functions: one that gives the value's
// text, one that steps it and one that runs when it is chosen. Unused ones are null, which Choose,
// StepEntry and Redraw test for. Values are functions so that Redraw shows the present setting
// without rebuilding the list. An unknown page name gives an empty list.
std::vector<PauseMenu::Entry> PauseMenu::BuildPage(const std::string& page) {
  std::vector<Entry> out;
  const auto link = [this](std::string label, std::string to) {
    return Entry{std::move(label), nullptr, nullptr, [this, to] { ShowPage(to); }};
  };
  const auto back = [this] { return Entry{"Back", nullptr, nullptr, [this] { Back(); }}; };
  const auto number = [](std::string label, std::string setting, double increment, double min, double max,
                         std::function<std::string(double)> show) {
    return Entry{std::move(label), [setting, show] { return show(Number(setting)); },
                 [=](int step) { StepNumber(setting, step, increment, min, max); }, nullptr};
  };
  const auto toggle = [](std::string label, bool* value, std::string setting) {
    // A step in either direction flips the setting, so the direction is ignored.
    return Entry{std::move(label), [value] { return OnOff(*value); }, [setting](int) { Toggle(setting); },
                 nullptr};
  };
  const auto times = [](double v) { return Format("x%.2f", v); };
  const auto percent = [](double v) { return Format("%.0f%%", v * 100); };

  if (page == "main") {
    out.push_back({"Resume", nullptr, nullptr, [this] { Resume(); }});
    out.push_back(link("Settings", "settings"));
    // The notes screen's button cannot be clicked while the pointer is captured: the menu, which
    // lets it go, opens the notes too.
    if (NotesController::instance)
      out.push_back({"Notes", nullptr, nullptr, [this] {
                       // The menu closes first because Close restores the clock, and opening the
                       // notes then stops it. The other way round, time would run behind the notes
                       // screen.
                       Close();
                       if (NotesController* notes = NotesController::instance.get()) notes->Open();
                     }});
    out.push_back({"Restart", nullptr, nullptr, [this] {
                     Close();
                     // Close restores the scale from before the menu, which is 0 when the notes
                     // screen was open; the new scene has to start with time running.
                     world().clock().scale = 1;
                     world().RequestSceneLoad(restartScene);
                   }});
    if (!Platform::IsAndroid()) out.push_back({"Quit", nullptr, nullptr, [] { Platform::RequestQuit(); }});
  } else if (page == "settings") {
    for (const char* group : {"Controls", "Display", "Sound", "Captions", "Keys"}) {
      std::string to(group);
      // The lower-case group name is the page name that BuildPage compares with.
      std::transform(to.begin(), to.end(), to.begin(), [](char c) { return std::tolower(c); });
      out.push_back(link(group, to));
    }
    out.push_back(back());
  } else if (page == "controls") {
    if (!Platform::IsAndroid())
      out.push_back({"Mouse look",
                     [] {
                       const std::string now = Settings::PointerCaptured() ? "Captured" : "Drag";
                       return Settings::mouseLook == MouseLook::Auto ? "Automatic (" + now + ")" : now;
                     },
                     [](int step) {
                       static const char* kModes[] = {"auto", "captured", "drag"};
                       const int at = Settings::mouseLook == MouseLook::Auto       ? 0
                                      : Settings::mouseLook == MouseLook::Captured ? 1
                                                                                   : 2;
                       // A step back adds 2 instead of subtracting 1, which keeps the remainder
                       // from going negative: from "auto" at 0, back leads to "drag" at 2 and
                       // forward to "captured" at 1.
                       Settings::Change("mouseLook", kModes[(at + (step < 0 ? 2 : 1)) % 3]);
                     },
                     nullptr});
    out.push_back(number("Touch sensitivity", "touchSensitivity", 0.1, 0.1, 10, times));
    out.push_back(number("Mouse sensitivity", "mouseSensitivity", 0.1, 0.1, 10, times));
    out.push_back(number("Gamepad sensitivity", "gamepadSensitivity", 0.1, 0.1, 10, times));
    out.push_back(toggle("Invert vertical look", &Settings::invertLook, "invertLook"));
    out.push_back(toggle("Control hints", &Settings::hints, "hints"));
    out.push_back(number("Stick size", "stickSize", 0.1, 0.5, 2, times));
    out.push_back(number("Stick dead zone", "stickDeadZone", 0.025, 0, 0.9, percent));
    out.push_back(back());
  } else if (page == "brightness") {
    out.push_back(number("Brightness", "brightness", 0.05, 0.5, 2, times));
    // Leaves the menu altogether rather than going back, since at first launch this page is opened
    // straight over the game.
    out.push_back({"Done", nullptr, nullptr, [this] { Resume(); }});
  } else if (page == "display") {
    // The helper supplies the label and the value's text here; its step is replaced below, as a
    // plain grid of 5 would pass through 5 to 45 on the way up.
    out.push_back(number("Field of view", "fieldOfView", 5, 0, 120, [](double v) {
      return v == 0 ? std::string("Level's own") : Format("%.0f", v);
    }));
    // Stepping down from 0 goes nowhere; stepping up from it starts at the narrowest view.
    out.back().step = [](int step) {
      const double now = Settings::fieldOfView;
      // From 0 a step up gives 50; from 55 a step down gives 50, and another gives 0. At 120 a
      // step up changes nothing.
      const double next = now == 0 ? (step > 0 ? 50.0 : 0.0) : (now <= 50 && step < 0 ? 0.0 : std::clamp(now + 5 * step, 50.0, 120.0));
      Settings::Change("fieldOfView", next);
    };
    out.push_back(number("Brightness", "brightness", 0.05, 0.5, 2, times));
    out.push_back({"Frame-rate cap",
                   [] { return Settings::frameRateCap == 0 ? std::string("Uncapped") : Format("%.0f", Settings::frameRateCap); },
                   [](int step) {
                     static const int kCaps[] = {30, 60, 0};
                     // A cap not in the list counts as uncapped, the last place: a step up from
                     // there wraps round to 30 and a step down gives 60.
                     int at = 2;
                     for (int i = 0; i < 3; ++i)
                       if (kCaps[i] == Settings::frameRateCap) at = i;
                     Settings::Change("frameRateCap", kCaps[(at + step + 3) % 3]);
                   },
                   nullptr});
    out.push_back({"Render scale",
                   [] { return Settings::renderScale == 0 ? std::string("Automatic") : Format("%.0f%%", Settings::renderScale); },
                   [](int step) {
                     static const int kScales[] = {0, 100, 75, 50};
                     // A scale not in the list counts as automatic, so a step up from it gives 100
                     // and a step down wraps round to 50.
                     int at = 0;
                     for (int i = 0; i < 4; ++i)
                       if (kScales[i] == Settings::renderScale) at = i;
                     Settings::Change("renderScale", kScales[(at + step + 4) % 4]);
                   },
                   nullptr});
    out.push_back(back());
  } else if (page == "sound") {
    out.push_back(number("Master volume", "masterVolume", 0.1, 0, 1, percent));
    out.push_back(number("Music and ambience", "ambienceVolume", 0.1, 0, 1, percent));
    out.push_back(number("Effects", "effectsVolume", 0.1, 0, 1, percent));
    // The mode, and what the output made of it when that is not plain from the mode.
    out.push_back({"Headphones (HRTF)",
                   [this] {
                     static const char* kNames[] = {"Automatic", "On", "Off"};
                     // The mode's number is used as an index, so the names here and the words in
                     // the step below must follow the order of HrtfMode.
                     std::string shown = kNames[static_cast<int>(Settings::hrtf)];
                     const std::string& given = world().Get<AudioSystem>().HrtfStatus();
                     // Takes the status up to its first space, or whole when it has none. With the
                     // mode automatic and a status of "on" the row reads "Automatic (on)"; with
                     // the mode On it reads plain "On".
                     const std::string state = given.substr(0, given.find(' '));
                     const bool plain = state.empty() || (Settings::hrtf == HrtfMode::On && state == "on") ||
                                        (Settings::hrtf == HrtfMode::Off && state == "off");
                     return plain ? shown : shown + " (" + state + ")";
                   },
                   [](int step) {
                     static const char* kModes[] = {"auto", "on", "off"};
                     const int at = static_cast<int>(Settings::hrtf);
                     Settings::Change("hrtf", kModes[(at + (step < 0 ? 2 : 1)) % 3]);
                   },
                   nullptr});
    out.push_back(back());
  } else if (page == "captions") {
    out.push_back(toggle("Captions", &Settings::captions, "captions"));
    out.push_back(number("Caption size", "captionSize", 0.25, 0.5, 3, times));
    out.push_back(toggle("Caption background", &Settings::captionBackground, "captionBackground"));
    out.push_back(back());
  } else if (page == "keys") {
    for (const InputBinding& binding : GameBindings()) {
      if (!Remappable(binding)) continue;
      // The closures keep the id, not the binding, and look the path up on each redraw, so the row
      // shows the new key as soon as it has been rebound.
      const std::string id = binding.id;
      out.push_back({BindingLabel(binding),
                     [this, id] {
                       if (capturing_ == id) return std::string("...");
                       const GamepadFamily family = ShownGamepadFamily(world().Get<InputSystem>());
                       for (const InputBinding& now : GameBindings())
                         if (now.id == id) return ControlDisplayName(now.path, family);
                       return std::string();
                     },
                     nullptr, [this, id] { capturing_ = id; }});
    }
    out.push_back({"Reset all keys", nullptr, nullptr, [this] {
                     // The ids are copied out first, so that Rebind may change Settings::bindings
                     // without disturbing the loop.
                     std::vector<std::string> ids;
                     for (const auto& [id, path] : Settings::bindings) ids.push_back(id);
                     for (const std::string& id : ids) GameInput::Rebind(id, "");
                     ShowPage("keys");
                   }});
    out.push_back(back());
  }
  return out;
}

// The cases are in order of urgency: a waiting rebind speaks first on whatever page, then the
// brightness page, then the general help for the platform. A captured id that matches no binding
// falls through to the later cases.
std::string PauseMenu::FooterHint() const {
  if (!capturing_.empty())
    for (const InputBinding& binding : GameBindings())
      if (binding.id == capturing_)
        return "Press the new key or button for " + BindingLabel(binding) + " (Escape cancels)";
  if (page_ == "brightness") return "Adjust until the mark is barely visible";
  if (Platform::IsAndroid()) return "Tap a name to choose it, either side of a value to change it";
  return "Arrows / d-pad: move and change\nEnter / A: choose   Esc / B: back";
}

std::vector<std::string> PauseMenu::Entries() const {
  std::vector<std::string> labels;
  for (const Entry& entry : entries_) labels.push_back(entry.label);
  return labels;
}

void PauseMenu::Choose(int entry) {
  if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
  focus_ = entry;
  // Copied before the call, because choosing may change page_. If it did, ShowPage has already
  // drawn the new page; if the menu closed, there is nothing to draw.
  const std::string page = page_;
  Entry& chosen = entries_[static_cast<std::size_t>(entry)];
  // An entry that only has a value steps up instead, so Enter on a toggle flips it.
  if (chosen.choose) chosen.choose();
  else if (chosen.step) chosen.step(1);
  if (open_ && page_ == page) Redraw();
}

void PauseMenu::StepEntry(int entry, int step) {
  if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
  focus_ = entry;
  Entry& chosen = entries_[static_cast<std::size_t>(entry)];
  // Brings the step to exactly 1 or -1. For an entry without a value, a step up counts as choosing
  // it and a step down does nothing, so right opens a link and left leaves it alone.
  if (chosen.step) chosen.step(step < 0 ? -1 : 1);
  else if (chosen.choose && step > 0) chosen.choose();
  if (open_) Redraw();
}

// Writes the state of the page into the panel. It also keeps focus and scrolling in range, so
// callers may set focus_ and leave first_ as it was.
void PauseMenu::Redraw() {
  const int count = static_cast<int>(entries_.size());
  // The inner maximum covers an empty page, where count - 1 would be -1 and the clamp's bounds
  // would be reversed.
  focus_ = std::clamp(focus_, 0, std::max(count - 1, 0));
  if (focus_ < first_) first_ = focus_;
  // With eight rows, focus on entry 9 makes first_ 2, so entries 2 to 9 show and the focused one
  // is at the bottom.
  if (focus_ >= first_ + kRowsShown) first_ = focus_ - kRowsShown + 1;
  std::string title = page_;
  if (!title.empty()) title[0] = static_cast<char>(std::toupper(title[0]));
  if (title_) title_->Get<Text>()->text = page_ == "main" ? "Paused" : title;
  for (int i = 0; i < kRowsShown; ++i) {
    SceneObject* row = rows_[static_cast<std::size_t>(i)].get();
    if (!row) continue;
    const int index = first_ + i;
    row->Activate(index < count);
    if (index >= count) continue;
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    const bool focused = index == focus_;
    row->Get<UIImage>()->color = focused ? kFocusColor : kRowColor;
    row->Child(0)->Get<Text>()->text = entry.label;
    std::string value = entry.value ? entry.value() : std::string();
    // The arrows mark a value that left and right can change; they go while a rebind is waiting,
    // since those keys do not step then.
    if (focused && entry.step && capturing_.empty()) value = "< " + value + " >";
    row->Child(1)->Get<Text>()->text = value;
  }
  if (hint_) hint_->Get<Text>()->text = FooterHint();
  if (objective_) {
    // The objective and the calibration patch share the foot of the frame, and no page shows both.
    objective_->Activate(page_ == "main" && !Objectives::current.empty());
    objective_->Get<Text>()->text = "Objective: " + Objectives::current;
  }
  if (calibration_) {
    calibration_->Activate(page_ == "display" || page_ == "brightness");
    // The mark is the near-black grey the house's moonlit rooms draw at with the flashlight off
    // (about 0.03 at brightness 1), at this brightness.
    const float level = std::pow(0.03f, 1 / std::max(Settings::brightness, 0.01f));
    // At brightness 1 the level is 0.03; at 2 it is 0.03 to the power 0.5, about 0.17. The floor
    // of 0.01 keeps the exponent's division away from zero.
    calibration_->Child(0)->Get<UIImage>()->color = {level, level, level, 1};
  }
}

// Polls for the key or button that is to replace the captured binding, and does nothing in frames
// without a fitting press. The binding keeps its kind of device: one on a gamepad accepts gamepad
// buttons alone, others accept the keyboard or mouse. If several are pressed in the same frame,
// the last one examined wins.
void PauseMenu::CaptureBinding() {
  const InputSystem& input = world().Get<InputSystem>();
  const bool gamepad = [&] {
    for (const InputBinding& binding : GameBindings())
      if (binding.id == capturing_) return StartsWith(binding.path, "<Gamepad>/");
    return false;
  }();
  std::string path;
  if (gamepad) {
    // Pads that are not physical are passed over, so the on-screen controls, which write to a
    // virtual gamepad, cannot be captured. The start button is refused because it works the menu.
    for (const Gamepad* pad : input.gamepads())
      if (pad->physical())
        for (const InputControl& control : pad->controls())
          if (control.IsButton() && control.WasPressedThisFrame() && control.name() != "start")
            path = "<Gamepad>/" + std::string(control.name());
  } else {
    // A keyboard or mouse binding takes a key or a mouse button but the left one, which
    // chooses in the menu.
    if (const InputDevice* keyboard = input.keyboard())
      for (const InputControl& control : keyboard->controls())
        if (control.WasPressedThisFrame() && control.name() != "escape")
          path = "<Keyboard>/" + std::string(control.name());
    if (const Mouse* mouse = input.mouse())
      for (const InputControl* button : {&mouse->rightButton(), &mouse->middleButton()})
        if (button->WasPressedThisFrame()) path = "<Mouse>/" + std::string(button->name());
  }
  if (path.empty()) return;
  const std::string id = capturing_;
  // Cleared before the redraw, so that the row shows the new key and no longer the dots of a
  // waiting rebind.
  capturing_.clear();
  GameInput::Rebind(id, path);
  Redraw();
}

void PauseMenu::FollowFocusAndCapture() {
  // A waiting rebind takes the whole frame's input, so the key being assigned does not also move
  // the focus or choose an entry.
  if (!capturing_.empty()) {
    if (MenuInput::Back()) Back();
    else CaptureBinding();
    return;
  }
  const Vec2 step = MenuInput::Step();
  const int count = static_cast<int>(entries_.size());
  if (step.y != 0 && count > 0) {
    // Up is positive and entries count downwards, hence the minus. Adding count makes the focus
    // wrap: with five entries, up from 0 gives (0 - 1 + 5) % 5 = 4.
    focus_ = (focus_ - static_cast<int>(step.y) + count) % count;
    Redraw();
  }
  if (step.x != 0) StepEntry(focus_, static_cast<int>(step.x));
  // Choosing comes before going back, and at most one of them happens in a frame.
  if (MenuInput::Submit()) Choose(focus_);
  else if (MenuInput::Back() || MenuInput::Pause()) Back();
}

void PauseMenu::OnFrame() {
  World& w = world();
  w.Get<AudioSystem>().SetMuted(!Platform::windowFocused);
  // The system's back gesture opens the menu, and inside it goes back like Escape.
  const bool systemBack = std::exchange(Platform::backRequested, false);
  if (!open_) {
    Platform::pointerCaptured = Settings::PointerCaptured() && !ScreenNeedsPointer();
    // Losing the window's focus pauses the game as well.
    if (MenuInput::Pause() || systemBack || !Platform::windowFocused) Open();
    else (void)MenuInput::Step();  // keeps the stick's last place, so opening does not step
    // Opening ends the frame's work. Escape is both Pause and Back, and reading on would close the
    // menu with the same press that opened it.
    return;
  }
  // The open menu needs a free pointer for its rows; the closed branch above captures it again
  // when the settings ask for that.
  Platform::pointerCaptured = false;
  // The gesture replaces the frame's other menu input, so a Back press arriving with it does not
  // go up two levels.
  if (systemBack) Back();
  else FollowFocusAndCapture();
}

}  // namespace gloam::game
