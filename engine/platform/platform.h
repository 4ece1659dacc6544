#pragma once
// What the game may ask of the device it runs on: the graphics device's name, whether it runs on
// Android, inside the development editor, or in a development build, and the target frame rate.
// The command line sets the first three for a run (a desktop build can play an Android phone's
// part); the target frame rate is game state and starts at -1 in every new World.

#include "engine/reflect/class_info.h"

#include <optional>
#include <string>

namespace gloam {

enum class PlatformKind { Desktop, Android };

template <>
struct EnumNames<PlatformKind> {
  static constexpr std::pair<PlatformKind, const char*> values[] = {
      {PlatformKind::Desktop, "desktop"}, {PlatformKind::Android, "android"}};
};

class Platform {
  GLOAM_STATIC_CLASS(Platform)
 public:
  // The name the driver gives (GL_RENDERER), or the override; "none" without any graphics context.
  static std::string GraphicsDeviceName();
  static void SetGraphicsDeviceNameOverride(std::optional<std::string> name) { deviceNameOverride = std::move(name); }

  static PlatformKind Runtime() { return runtime; }
  static void SetRuntime(PlatformKind platform) { runtime = platform; }
  static bool IsAndroid() { return runtime == PlatformKind::Android; }

  static bool IsEditor() { return editor; }
  static void SetEditor(bool inEditor) { editor = inEditor; }

  // True in every build but Release.
  static bool IsDevelopmentBuild();

  // Frames per second the main loop aims at; -1 is the platform default (the display's refresh
  // with vsync, else 60).
  static int TargetFrameRate() { return targetFrameRate; }
  static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
  static inline int targetFrameRate = -1;  // class-wide field "targetFrameRate"

  // The player's cap on the frame rate (0: none); the loop runs at the lower of it and the target.
  static inline int frameRateCap = 0;  // class-wide field "frameRateCap"
  // The frames per second the loop paces to: the target, held down by the cap.
  static int PacedFrameRate();

  // The window's state and the game's wishes about it, kept here so that the game can read and
  // set them without knowing the window: whether the window has the keyboard focus, whether the
  // device has a touchscreen, whether the
  // game wants the mouse pointer captured (hidden, every motion relative), and whether it asked
  // the program to quit; and whether the system's back gesture or button asked to go back (a
  // phone's browser), until the game takes the request. All class-wide fields of the same names.
  static inline bool windowFocused = true;
  // Whether the device has a touchscreen, so the game starts with its touch controls. Windowed
  // runs ask the system (or take --touch); headless runs play a phone's part unless told.
  static inline bool touchscreen = true;
  static inline bool pointerCaptured = false;
  static inline bool quitRequested = false;
  static void RequestQuit() { quitRequested = true; }
  static inline bool backRequested = false;

 private:
  static inline std::optional<std::string> deviceNameOverride;
  static inline PlatformKind runtime = PlatformKind::Desktop;
  static inline bool editor = false;
};

}  // namespace gloam
