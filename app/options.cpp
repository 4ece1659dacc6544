/*
 * Turns the command line into an Options value or a single error line, and holds the limits for
 * frame time, screen size and frame count. ParseOptions walks the arguments once from left to
 * right, checks each value as it meets it, and stops at the first one it refuses. Combinations of
 * options are judged after the walk, so their order does not matter there. The limit functions
 * answer with an empty string for a good value, which lets the parser use the same call both as
 * the test and as the source of its message.
 */
#include "app/options.h"

#include "engine/playtest.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gloam::app {

namespace {

// Succeeds only when the whole text is the number, so "12px" fails for either kind. Floating types
// are parsed as double and tested for finiteness after narrowing, so "1e39" is refused for a
// float. For whole types from_chars reports values outside the range of T. On failure `out` may
// already have been written, so callers must not use it then.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
      return false;
    }
  } else {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
  }
}

// Splits at the first 'x': "1280x720" gives 1280 and 720. "1280x720x2" fails because "720x2" is
// not wholly a number.
bool ParseScreen(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  return x != std::string::npos && ParseNumber(text.substr(0, x), width) &&
         ParseNumber(text.substr(x + 1), height) && RefuseScreen(width, height).empty();
}

// Infinity equals its own floor, so the finiteness test is needed to refuse it.
bool Whole(double v) { return std::isfinite(v) && v == std::floor(v); }

}  // namespace

// Takes a double so that a number from a recording is judged before it is narrowed to float.
std::string RefuseDt(double seconds) {
  if (std::isfinite(seconds) && seconds >= playtest::kMinDt && seconds <= playtest::kMaxDt) return {};
  return "--dt needs a number from 0.0001 to 1 (seconds)";
}

std::string RefuseScreen(double width, double height) {
  // Taking doubles lets a fraction from a recording, such as 1280.5, be refused here before it is
  // cut to an int.
  const auto side = [](double v) { return Whole(v) && v >= 1 && v <= playtest::kMaxScreenSide; };
  if (side(width) && side(height)) return {};
  return "--screen needs WIDTHxHEIGHT, e.g. 1280x720, each from 1 to 16384";
}

std::string RefuseFrames(double frames) {
  // The upper limit is the one the recording reader also sets for frame numbers.
  if (Whole(frames) && frames >= 0 && frames <= static_cast<double>(playtest::kMaxRunFrames)) return {};
  return "--frames needs a whole number of at least 0";
}

const char* HelpText() {
  // The defaults and ranges in this text are typed by hand and must be changed together with the
  // code that applies them.
  return R"(gloam — a first-person horror game

usage: gloam [options]
       gloam validate FILE
       gloam upgrade FILE...
       gloam bake SCENE [-j THREADS] [--texels N]

  --help                 this text
  --version              the version
  --data DIR             the content folder (default: content/ beside the binary, else in the
                         working directory)
  --scene NAME|PATH      the scene to start in (default: startScene); a path ending in .json
                         loads that file
  --headless             no window: the same frame loop with a fixed frame time
  --dt SECONDS           frame time of headless runs (default 1/60)
  --seed N               random seed (default 1)
  --screen WxH           screen size in pixels (default 1280x720)
  --frames N             stop after N frames
  --seconds S            stop after S seconds of frames (headless default 10 without --frames)
  --script FILE          headless: run a playtest script; exit 0 passed, 1 failed, 2 malformed
  --dump-state FILE      headless: write every object, component field and class-wide field
                         as JSON at the end
  --screenshot FILE      write the last frame as a PNG at the end (headless runs draw offscreen)
  --record FILE          write the run's input events, frame times and options to FILE
  --replay FILE          play a recording back (headless, or in a window) to the same end
  --sound-out FILE       headless: render the run's sound (the real mix, in memory) and write
                         it to FILE as a 32-bit float stereo WAV at the end
  --gpu-name NAME        the graphics device name the game sees (default: the driver's)
  --platform P           desktop or android: the platform the game believes it runs on
  --editor               the game believes it runs inside the development editor
  --touch                windowed: the mouse plays a touchscreen
  --nav-debug            draw the navmesh and every agent's path over the scene
  --autopilot [death=KIND]
                         play the level along its route (scenes/NAME.route.json) through the
                         input path, to the end screen or to the death KIND and the restart
  --settings FILE        read and save the player's settings in FILE (default: windowed runs
                         use $XDG_CONFIG_HOME/gloam/settings.json, headless runs none)
  --service NAME=VALUE   a setting of the platform services (repeatable), e.g.
                         adGameId=ID, adInitError=NetworkError, adInitMessage=TEXT,
                         adLoadError=NoFill, adShowError=NotReady, adInitSeconds=3,
                         adCardSeconds=5, servicesInitError=Timeout, servicesInitSeconds=4;
                         the ad game identifier also comes from GLOAM_AD_GAME_ID

  Windowed runs (without --headless) last until the window is closed or Ctrl+Q, or for
  --frames / --seconds when given; F11 or Alt+Enter toggles fullscreen.

  validate FILE          check a scene, template or route file; print its errors, exit 1 if any
  upgrade FILE...        rewrite scenes, templates, playtests, routes and recordings made with
                         the engine's old names in the new ones, in place; one line per file
  bake SCENE             bake the scene's static light into SCENE.light/ beside it (desktop
                         builds with Embree); -j THREADS (default 1; any count gives the same
                         files), --texels N lightmap texels a metre (default 8)
)";
}

// An option given twice keeps its last value, except --service, which collects them all. After an
// error the returned options hold whatever was read before it, so the error must be looked at
// first.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves `i` onto the value so the loop does not read it again as an option. The next argument
    // is taken whatever it looks like: "--scene --headless" makes "--headless" the scene.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "validate" && !o.validateFile) {
      // Only the first "validate" is a command; a second one matches no branch and ends as an
      // unknown option.
      if (!value(v)) return fail("validate needs a scene file");
      o.validateFile = v;
    } else if (arg == "bake" && !o.bakeScene) {
      if (!value(v)) return fail("bake needs a scene");
      o.bakeScene = v;
    } else if (arg == "-j" && o.bakeScene) {
      // This branch needs a bake scene read earlier, so "-j 4 bake attic" fails as an unknown
      // option. `end` stays null when there is no value, and points at leftover text for one like
      // "4x"; both are refused. An overflowing number is clamped by strtol to a value outside the
      // range.
      char* end = nullptr;
      const long threads = value(v) ? std::strtol(v.c_str(), &end, 10) : 0;
      if (!end || *end || threads < 1 || threads > 256) return fail("-j needs a whole number from 1 to 256");
      o.bakeThreads = static_cast<int>(threads);
    } else if (arg == "--texels" && o.bakeScene) {
      char* end = nullptr;
      const float texels = value(v) ? std::strtof(v.c_str(), &end) : 0;
      // The range test is negated as a whole because strtof accepts "nan", and comparisons with
      // NaN are false; testing for too small or too large would let it through.
      if (!end || *end || !(texels >= 0.5f && texels <= 64)) return fail("--texels needs a number from 0.5 to 64");
      o.bakeTexels = texels;
    } else if (arg == "upgrade" && o.upgradeFiles.empty()) {
      // Everything after "upgrade" is a file name, even when it begins with dashes, so the walk
      // ends here. Options placed before the command still count.
      o.upgradeFiles.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      if (o.upgradeFiles.empty()) return fail("upgrade needs one or more files");
      break;
    } else if (arg == "--editor") {
      o.editor = true;
    } else if (arg == "--touch") {
      o.touch = true;
    } else if (arg == "--nav-debug") {
      o.navDebug = true;
    } else if (arg == "--autopilot") {
      // The kind is optional, so the next argument is taken only when it starts with "death=" (6
      // characters). In "--autopilot --headless" the second argument is left for the next turn of
      // the loop.
      o.autopilot = "";
      if (i + 1 < args.size() && args[i + 1].starts_with("death=")) {
        o.autopilot = args[++i].substr(6);
        if (o.autopilot->empty()) return fail("--autopilot death= needs a kind");
      }
    } else if (arg == "--data" || arg == "--scene" || arg == "--script" || arg == "--dump-state" ||
               arg == "--screenshot" || arg == "--gpu-name" || arg == "--settings" ||
               arg == "--record" || arg == "--replay" || arg == "--sound-out") {
      // The chain below picks the member that receives the value, and gpuName is its last resort.
      // An option added to the condition above without an arm of its own would overwrite gpuName.
      if (!value(v)) return fail(arg + " needs a value");
      (arg == "--data"         ? o.dataDir
       : arg == "--scene"      ? o.scene
       : arg == "--script"     ? o.script
       : arg == "--dump-state" ? o.dumpState
       : arg == "--screenshot" ? o.screenshot
       : arg == "--settings"   ? o.settings
       : arg == "--record"     ? o.record
       : arg == "--replay"     ? o.replay
       : arg == "--sound-out"  ? o.soundOut
                               : o.gpuName) = v;
    } else if (arg == "--service") {
      if (!value(v) || v.find('=') == std::string::npos) return fail("--service needs NAME=VALUE");
      o.serviceSettings.push_back(v);
    } else if (arg == "--platform") {
      if (!value(v) || (v != "desktop" && v != "android")) return fail("--platform needs desktop or android");
      // Stays empty without the option, so "--platform desktop" can be told from no choice at all.
      o.android = v == "android";
    } else if (arg == "--dt") {
      float dt = 0;
      // The fixed -1 is below the allowed range, so the call gives the rule's text even when the
      // value was missing or no number.
      if (!value(v) || !ParseNumber(v, dt) || !RefuseDt(dt).empty()) return fail(RefuseDt(-1));
      o.dt = dt;
    } else if (arg == "--seconds") {
      float s = 0;
      if (!value(v) || !ParseNumber(v, s) || s < 0) return fail("--seconds needs a number of at least 0");
      o.seconds = s;
    } else if (arg == "--frames") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || !RefuseFrames(n).empty()) return fail(RefuseFrames(-1));
      o.frames = n;
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      // Parsed as an unsigned 32-bit number, so "-1" and "4294967296" are refused instead of
      // wrapping.
      if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number");
      o.seed = seed;
    } else if (arg == "--screen") {
      int w = 0, h = 0;
      if (!value(v) || !ParseScreen(v, w, h)) return fail(RefuseScreen(0, 0));
      o.screenWidth = w;
      o.screenHeight = h;
    } else {
      return fail("unknown option \"" + arg + "\" (see gloam --help)");
    }
  }
  // Optionals are tested for presence, so an autopilot with the empty kind still counts as
  // requested.
  if (o.autopilot && (o.replay || o.script))
    return fail("--autopilot plays its own input: it cannot go with " + std::string(o.replay ? "--replay" : "--script"));
  // This asks whether an option was given, not whether it differs from the default: "--seed 1" or
  // "--platform desktop" is refused beside --replay too.
  if (o.replay && (o.script || o.scene || o.seed || o.dt || o.screenWidth || o.frames || o.seconds ||
                   o.android || o.editor || o.gpuName || o.settings || !o.serviceSettings.empty()))
    return fail("--replay takes the scene, seed, frame time, screen, length, platform, settings and "
                "service settings from the recording");
  return result;
}

}  // namespace gloam::app
