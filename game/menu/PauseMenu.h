#pragma once
// The pause menu and the settings screens, on a canvas of their own above the HUD.
//
// Escape, a gamepad's start button, a phone's back gesture or the HUD's pause button (Open) opens
// it; so does the window losing the focus, which also mutes the game until it comes back (the
// menu stays open). While
// it is open the game's time stands still, its sounds pause, the game reads no input
// (GameInput::heldByMenu) and a captured mouse pointer is let go.
//
// Pages: the main page (Resume, Settings, Restart, Quit on desktops, and the player's objective
// under them), the settings page with one entry per group (controls, display, sound, captions,
// keys) and a page for each group. Each
// works with every control scheme: arrows / d-pad / left stick move the focus and change the
// focused value, Enter / Space / south choose, Escape / Backspace / east go back (and close the
// menu from the main page); a tap or click on an entry's label chooses it, on the left or right
// half of its value steps it down or up. The focused entry is highlighted.
//
// On the player's first launch (Settings::firstLaunch) the game scene starts with the menu open on
// the brightness page: the brightness and its "barely visible" mark, and Done, which resumes.
//
// Keys page: choosing a binding waits for the next key (keyboard bindings) or gamepad button
// (gamepad bindings) and points the binding at it; Escape cancels.

#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"

namespace gloam::game {

class PauseMenu : public Component {
  GLOAM_CLASS(PauseMenu)
 public:
  // The scene a restart loads.
  std::string restartScene = "startScene";

  void Open();
  // Closes the menu and resumes the game.
  void Resume();
  bool IsOpen() const { return open_; }
  // The page shown ("main", "settings", "controls", "display", "sound", "captions", "keys").
  std::string Page() const { return page_; }
  int Focus() const { return focus_; }
  // The label of each entry of the page, in order (playtests and tests read them).
  std::vector<std::string> Entries() const;
  // Acts on an entry as a tap on its label or on one half of its value does.
  void Choose(int entry);
  void StepEntry(int entry, int step);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemove() override;

 private:
  struct Entry {
    std::string label;
    std::function<std::string()> value;  // null: the entry has no value
    std::function<void(int)> step;       // left / right; null: the value cannot be stepped
    std::function<void()> choose;        // null: choosing steps the value up
  };
  friend class MenuRow;

  void ShowPage(std::string page);
  std::vector<Entry> BuildPage(const std::string& page);
  void BuildPanel();
  void Redraw();
  // The line under the rows: how to work the menu with this platform's controls, or what a
  // binding being changed waits for.
  std::string FooterHint() const;
  void Back();
  void Close();
  void CaptureBinding();
  void FollowFocusAndCapture();
  void HoldGame(bool held);

  bool open_ = false;
  bool heldByUs_ = false;  // the game is paused, muted input and sounds, by this menu
  std::string page_ = "main";
  int focus_ = 0;
  int first_ = 0;  // the first entry shown; long pages scroll
  std::vector<Entry> entries_;
  std::string capturing_;  // the binding id waiting for a key or button
  float scaleBefore_ = 1;
  Ref<SceneObject> panel_;
  Ref<SceneObject> title_;
  Ref<SceneObject> hint_;
  Ref<SceneObject> calibration_;
  Ref<SceneObject> objective_;  // the player's objective, on the main page
  std::vector<Ref<SceneObject>> rows_;
};

}  // namespace gloam::game
