#pragma once
// Recordings of runs (--record FILE, --replay FILE): what shapes a run (scene, seed, frame time,
// screen, platform), every input event from outside the game with the frame it came before, and
// for windowed runs each frame's time and the screen size and window focus the game saw. A
// replay, headless or in a window, feeds the same in the same frames and so ends in the same
// state.
//   {"gloamRecording": 1, "scene": "startScene", "seed": 1, "dt": 0.0166667, "screen": [1280, 720],
//    "android": false, "editor": false, "gpuName": null,
//    "frameTimes": [[0.0166667, 600]],                      run lengths of frame times
//    "window": [{"frame": 0, "screen": [1280, 720], "focused": true}],
//    "events": [{"frame": 12, "type": "key", "key": "w", "down": true}, ...]}

#include "engine/core.h"
#include "engine/input.h"

#include <string>
#include <vector>

namespace gloam::app {

struct RunShape {
  std::string scene;
  std::uint32_t seed = 1;
  float dt = 1.0f / 60;
  Screen screen;
  bool android = false;
  bool editor = false;
  std::optional<std::string> gpuName;
};

class Recorder {
 public:
  // Starts watching the world's input; the world must outlive the recorder's use.
  Recorder(World& world, RunShape shape);
  // Windowed runs, before each frame: keeps its time and what the window gives the game.
  float BeforeFrame(float dt);
  // Writes the recording; frames that BeforeFrame did not see ran at the shape's dt.
  bool Save(const std::string& file, std::string& error) const;

 private:
  World& world_;
  RunShape shape_;
  std::vector<std::pair<float, long long>> frameTimes_;
  Json window_ = Json::array();
  Json events_ = Json::array();
};

class Replayer {
 public:
  // Throws std::runtime_error naming the file and what is wrong with it.
  static Replayer Read(const std::string& file);
  const RunShape& Shape() const { return shape_; }
  long long Frames() const { return frames_; }
  // Before each frame: queues the input and sets the window state that came before it in the
  // recording, and returns the frame's time.
  float BeforeFrame(World& world);

 private:
  RunShape shape_;
  long long frames_ = 0;
  std::vector<std::pair<float, long long>> frameTimes_;
  std::vector<std::pair<std::uint64_t, Json>> window_;
  std::vector<std::pair<std::uint64_t, InputEvent>> events_;
  std::size_t nextEvent_ = 0, nextWindow_ = 0, timeRun_ = 0;
  long long inRun_ = 0;
};

}  // namespace gloam::app
