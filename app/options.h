#pragma once
// The command line of gloam.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gloam::app {

struct Options {
  bool help = false;
  bool version = false;
  std::optional<std::string> validateFile;  // `gloam validate FILE`
  std::vector<std::string> upgradeFiles;    // `gloam upgrade FILE...`
  std::optional<std::string> bakeScene;     // `gloam bake SCENE`
  int bakeThreads = 1;                      // -j N
  std::optional<float> bakeTexels;          // --texels N: lightmap texels a metre
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> scene;
  std::optional<float> dt;
  std::optional<std::uint32_t> seed;
  std::optional<int> screenWidth, screenHeight;
  std::optional<int> frames;
  std::optional<float> seconds;
  std::optional<std::string> script;
  std::optional<std::string> dumpState;
  std::optional<std::string> screenshot;  // write the last frame as PNG at the end
  std::optional<std::string> record;      // write the run's input and shape to this file
  std::optional<std::string> replay;      // play a recording back
  std::optional<std::string> soundOut;    // headless: write what the run played as a WAV
  std::optional<std::string> gpuName;     // stands in for the driver's graphics device name
  std::optional<bool> android;            // --platform: android (true) or desktop
  bool editor = false;                    // act as if inside the development editor
  std::optional<bool> touchscreen;        // a replay's: whether the recorded device had one
  bool touch = false;                     // windowed: the mouse plays a touchscreen
  bool navDebug = false;                  // draw the navmesh and the agents' paths
  std::optional<std::string> settings;    // the settings file, in place of the player's own
  std::vector<std::string> serviceSettings;  // --service NAME=VALUE, in order
  std::optional<std::string> autopilot;   // play the level's route: "" the win, else a death kind
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);

// The command line's rules for values that recordings carry too, so that a recording is held to
// them word for word: each gives the one-line refusal of the value, empty when it is good.
std::string RefuseDt(double seconds);
std::string RefuseScreen(double width, double height);
std::string RefuseFrames(double frames);
const char* HelpText();

}  // namespace gloam::app
