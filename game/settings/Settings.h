#pragma once
// The player's settings: look sensitivity per device, inverted look, the desktop mouse-look mode,
// field of view, the on-screen stick, brightness, volumes, headphone spatialisation, the frame-rate cap, the render scale,
// captions and remapped bindings. Class-wide values (playtests reach them as Settings::name); their defaults
// leave the game exactly as designed, and a fresh World starts from them.
//
// The file is JSON with one key per value (the names below) and "bindings", an object from a
// binding's id in the action asset to the control path that replaces its own. A broken file, or
// a value of the wrong type or out of range, is reported in one log line and the default is used;
// a key this build does not know is reported and dropped. Every change made through Change() is
// applied at once and saved.

#include "engine/audio/audio_device.h"
#include "engine/core.h"

#include <map>
#include <string>

namespace gloam::game {

// How a desktop mouse turns the view: dragging inside the look area (as on a touchscreen), or a
// captured pointer whose every motion turns it, with taps aimed at the screen centre. Auto is
// captured on a desktop without a touchscreen, and drag where there is one.
enum class MouseLook { Auto, Drag, Captured };

// Which device a look value came from, for its sensitivity.
enum class LookDevice { Touch, Mouse, Gamepad };

class Settings {
  GLOAM_STATIC_CLASS(Settings)
 public:
  static float touchSensitivity;
  static float mouseSensitivity;
  static float gamepadSensitivity;
  static bool invertLook;
  static MouseLook mouseLook;
  static float fieldOfView;  // degrees; 0 keeps each camera's own
  static float stickSize;    // scale of the on-screen stick
  static float stickDeadZone;
  static float brightness;
  static float masterVolume;
  static float ambienceVolume;  // looping sounds: ambience and music
  static float effectsVolume;   // everything else
  static HrtfMode hrtf;         // headphone spatialisation: auto, on, off
  static int frameRateCap;  // 0: no cap beyond the game's own target
  static int renderScale;   // percent of the screen's size the scene is drawn at: 100, 75, 50; 0 automatic
  static bool captions;
  static float captionSize;
  static bool captionBackground;
  static bool hints;  // the first-launch hints; switched off once they have all been shown
  // Binding id -> the control path that replaces the asset's.
  static std::map<std::string, std::string> bindings;
  // Where changes are saved; empty: they last for this run only. Not a setting, and not part of
  // the game's state: a replay of a run saves nowhere and still ends in the same state.
  static std::string file;
  // No settings file was there when Load looked: the player's first launch (the pause menu then
  // asks for the brightness first). Not a setting: it is never saved.
  static inline bool firstLaunch = false;

  // Reads the file into the values (defaults for what is missing or wrong) and remembers it as
  // the place to save to. A missing file is not an error: it is written on the first change.
  static void Load(const std::string& path, Log& log);
  // Reads values as the file would give them (a replay's, from its recording); `where` names
  // their source in the log lines. Saves nowhere new.
  static void Read(const Json& json, const std::string& where, Log& log);
  // Writes every value and the kept unknown keys; false (and a log line) when it cannot.
  static bool Save(Log& log);
  // Sets one value by name from JSON (as the settings screen and playtests do), applies the
  // settings to the running game and saves them. False, with a log line, when it does not fit.
  static bool Change(const std::string& name, const Json& value);
  // Applies the values as they stand and saves them (after writing them directly, as playtests do).
  static void Commit();
  // Pushes the values that engine systems hold (volumes, headphone spatialisation, frame-rate
  // cap, brightness, render scale) and the scene's cameras' field of view into the running World.
  static void Apply(World& world);

  // A look value scaled by its device's sensitivity, with vertical look inverted if asked.
  static Vec2 ScaleLook(Vec2 look, LookDevice device);
  // The on-screen stick's value with the player's dead zone in place of the platform's, which
  // still applies after it (lengths under 0.125 count as none, over 0.925 as full).
  static Vec2 StickWithDeadZone(Vec2 value);
  // Whether the desktop mouse turns the view through a captured pointer in this run (the
  // setting, Auto resolved by the platform's touchscreen and any touch seen by the input).
  static bool PointerCaptured();

  // The settings as written to the file.
  static Json ToJson();
};

}  // namespace gloam::game
