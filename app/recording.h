#pragma once
// Recordings of runs (--record FILE, --replay FILE): what shapes a run (scene, seed, frame time,
// screen, platform, the player's settings and the platform services' settings), every input event
// from outside the game with the frame it came before, for windowed runs each frame's time and the
// screen size and window focus the game saw, and how the run ended (its frame count and a digest
// of its final state). A replay, headless or in a window, feeds the same in the same frames, so it
// ends in the same state; one that does not says so.
//
// The file is JSON lines, one compact entry a line, written as the run goes (a long run holds none
// of it in memory) and read back a line at a time:
//   {"gloamRecording": 2, "scene": "startScene", "seed": 1, "dt": 0.0166667, "screen": [1280, 720],
//    "android": false, "editor": false, "touchscreen": true, "gpuName": null, "settings": {...}, "firstLaunch": false,
//    "services": {...}}
//   {"frame": 0, "screen": [1280, 720], "focused": true}     the window from this frame on
//   {"frame": 3, "dt": 0.0171}                              the frame time from this frame on
//   {"frame": 12, "type": "key", "key": "w", "down": true}  an input event
//   {"end": 600, "state": "9c0e1f2a3b4c5d6e"}
// Every value is held to the command line's rules for it, so a recording cannot carry what
// --dt, --screen or --service would refuse.

#include "engine/core.h"
#include "engine/core/file_write.h"
#include "engine/input.h"
#include "engine/reflect/field_traits.h"

#include <fstream>
#include <string>
#include <variant>

namespace gloam::app {

struct RunShape {
  std::string scene;
  std::uint32_t seed = 1;
  float dt = 1.0f / 60;
  Screen screen;
  bool android = false;
  bool editor = false;
  // Whether the device had a touchscreen (which the mouse look's default follows).
  bool touchscreen = true;
  std::optional<std::string> gpuName;
  Json settings = Json::object();  // the player's settings the run had, as their file holds them
  bool firstLaunch = false;        // no settings file was there (Settings::firstLaunch)
  Json services = Json::object();  // every platform service setting, by name
};

// The platform services' settings as they stand, and the way back (each value through
// ServiceSettings::Apply, as --service gives it): the refusal naming the setting, or empty.
Json CurrentServiceSettings();
std::string ApplyServiceSettings(const Json& settings);

class Recorder {
 public:
  // Starts watching the world's input and writes the shape; the world must outlive the recorder.
  // Nothing is in the file's place until Finish: an old recording stays whole until then.
  Recorder(World& world, RunShape shape, const std::string& file);
  bool Open() const { return file_.Open(); }
  const std::string& Error() const { return file_.Error(); }
  // Before each frame: keeps its time and what the window gives the game.
  float BeforeFrame(float dt);
  // Writes how the run ended and puts the file in place; false with Error() when it cannot.
  bool Finish();

 private:
  void Line(const Json& entry);

  World& world_;
  files::AtomicFile file_;
  float dt_;
  Json window_;
};

class Replayer {
 public:
  // Reads the whole file once to check every line; throws std::runtime_error naming the file,
  // the line and the field of the first fault.
  explicit Replayer(const std::string& file);
  const RunShape& Shape() const { return shape_; }
  long long Frames() const { return frames_; }
  // Before each frame: queues the input and sets the window state that came before it in the
  // recording, and returns the frame's time.
  float BeforeFrame(World& world);
  // After the run: empty when it ended as the recording did, else one line saying how not.
  std::string CheckEnd(World& world) const;

  struct Entry {
    std::uint64_t frame = 0;
    std::variant<float, std::pair<Screen, bool>, InputEvent> what;  // frame time, window, event
  };

 private:
  bool Next();  // reads the next entry into next_; false at the end line

  std::string file_;
  std::ifstream in_;
  int line_ = 0;
  RunShape shape_;
  long long frames_ = 0;
  std::string endState_;
  std::optional<Entry> next_;
  float dt_ = 0;
};

}  // namespace gloam::app
