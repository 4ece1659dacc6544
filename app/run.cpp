#include "app/run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/autopilot_run.h"
#include "app/bake_command.h"
#include "app/content_dir.h"
#include "app/recording.h"
#include "app/upgrade.h"
#include "app/windowed.h"
#include "engine/audio.h"
#include "engine/audio/loopback_device.h"
#include "engine/core/file_write.h"
#include "engine/core/json_text.h"
#include "engine/input.h"
#include "engine/level.h"
#include "engine/nav.h"
#include "engine/platform.h"
#include "engine/playtest.h"
#include "engine/reflect/field_traits.h"
#include "engine/services.h"
#include "game/settings/Settings.h"

#ifndef GLOAM_VERSION
// Stands in when the build does not define a version, so --version still has something to print.
#define GLOAM_VERSION "dev"
#endif

namespace gloam::app {

namespace {

// In the browser the page's loop goes on after Run has handed it over (RunWindowLoop) and the
// stack Run ran on is reused, so what that loop uses is kept in static storage there.
#ifdef __EMSCRIPTEN__
#define GLOAM_KEPT_FOR_THE_PAGE static
#else
#define GLOAM_KEPT_FOR_THE_PAGE
#endif

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(variable); value && *value) return true;
  return false;
}

constexpr float kDefaultDt = 1.0f / 60.0f;
constexpr float kDefaultSeconds = 10.0f;
constexpr const char* kStartScene = "startScene";

// The settings file of a run: the one given, else in a window the player's own. Headless runs
// without --settings keep the defaults, so tests and automation never see a player's file.
std::optional<std::string> SettingsFile(const Options& o, bool windowed) {
  if (o.settings) return o.settings;
  const auto folder = windowed ? user_dirs::Config() : std::nullopt;
  if (!folder) return std::nullopt;
  return (*folder / "settings.json").string();
}

// A windowed run keeps its debug log in the state folder too, for a player's report; the file
// starts afresh with each run. Not open when there is no such folder or the log's place holds
// something else than a regular file (a FIFO there must not stall the game): `why` says so.
struct LogFile {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
  std::string why;
};

LogFile OpenLogFile(bool windowed) {
  LogFile log;
  const auto folder = windowed ? user_dirs::State() : std::nullopt;
  std::error_code error;
  if (folder && (std::filesystem::create_directories(*folder, error), !error))
    log.file.reset(files::OpenLogFile(*folder / "gloam.log", log.why));
  return log;
}

bool WriteState(World& world, const std::string& file, std::ostream& err) {
  std::string error;
  if (!files::WriteWholeFile(file, playtest::DumpState(world).dump(2) + "\n", error)) {
    err << "gloam: could not write the state: " << error << "\n";
    return false;
  }
  return true;
}

std::optional<playtest::Script> ReadScript(const std::string& file, std::ostream& err) {
  std::string why;
  const auto text = content::ReadText(file, &why);
  if (!text) {
    err << "gloam: cannot read the playtest " << file << " (" << why << ")\n";
    return std::nullopt;
  }
  try {
    return playtest::ParseScript(ParseJsonText(*text).data);
  } catch (const JsonTextError& e) {
    err << "gloam: " << file << ":" << e.line << ": " << e.what() << "\n";
  } catch (const playtest::ScriptError& e) {
    err << "gloam: " << file << ": " << e.what() << "\n";
  }
  return std::nullopt;
}

// The loopback mix of a --sound-out run, as a WAV file.
bool WriteSound(World& world, const std::string& file, std::ostream& err) {
  const LoopbackDevice* mix = world.Get<AudioSystem>().Loopback();
  if (!mix) {
    err << "gloam: --sound-out: this OpenAL renders no mix into memory; " << file << " not written\n";
    return false;
  }
  std::string error;
  if (!files::WriteWholeFile(file, WavBytes(mix->Mix(), LoopbackDevice::kChannels, mix->SampleRate()), error)) {
    err << "gloam: --sound-out: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int Run(const Options& given, const char* argv0, std::ostream& out, std::ostream& err) {
  if (given.help) {
    out << HelpText();
    return 0;
  }
  if (given.version) {
    out << "gloam " << GLOAM_VERSION << "\n";
    return 0;
  }
  if (!given.upgradeFiles.empty()) return UpgradeFiles(given.upgradeFiles, out);
  const auto contentDir = FindContentDir(given.dataDir, argv0);
  if (!contentDir) {
    err << "gloam: no content folder found" << (given.dataDir ? " at " + *given.dataDir : std::string())
        << " (give one with --data DIR)\n";
    return 2;
  }
  content::SetRoot(*contentDir);

  if (given.bakeScene) return BakeScene(given, out, err);
  if (given.validateFile) {
    const std::string& file = *given.validateFile;
    auto problems = file.ends_with(".route.json") ? ValidateRoute(file) : ValidateScene(file);
    if (problems.empty() && !file.ends_with(".route.json")) problems = BakeProblems(file);
    if (!problems.empty()) {
      for (const std::string& problem : problems) err << problem << "\n";
      return 1;
    }
    out << *given.validateFile << ": ok\n";
    return 0;
  }

  // A replay runs with the recording's shape, as though its options had been given.
  GLOAM_KEPT_FOR_THE_PAGE std::optional<Replayer> replayer;
  Options fromRecording = given;
  if (given.replay) {
    try {
      replayer.emplace(*given.replay);
    } catch (const std::exception& e) {
      err << "gloam: " << e.what() << "\n";
      return 2;
    }
    const RunShape& shape = replayer->Shape();
    fromRecording.scene = shape.scene;
    fromRecording.seed = shape.seed;
    fromRecording.dt = shape.dt;
    fromRecording.screenWidth = shape.screen.width;
    fromRecording.screenHeight = shape.screen.height;
    fromRecording.android = shape.android;
    fromRecording.editor = shape.editor;
    fromRecording.touchscreen = shape.touchscreen;
    fromRecording.gpuName = shape.gpuName;
    fromRecording.frames = static_cast<int>(replayer->Frames());
  }
  const Options& o = fromRecording;

  std::optional<playtest::Script> script;
  if (o.script) {
    script = ReadScript(*o.script, err);
    if (!script) return 2;
  }
  const float dt = o.dt ? *o.dt : script && script->dt ? *script->dt : kDefaultDt;
  // How many frames --frames / --seconds allow: a headless run's length, a script's cap.
  const long long frameLimit =
      o.frames    ? *o.frames
      : o.seconds ? playtest::FramesFor(*o.seconds, dt)
      : script    ? playtest::kMaxRunFrames
                  : playtest::FramesFor(kDefaultSeconds, dt);
  if (frameLimit > playtest::kMaxRunFrames) {
    err << "gloam: a run of more than " << playtest::kMaxRunFrames << " frames is refused\n";
    return 2;
  }
  if (!o.frames && o.seconds && *o.seconds > 0 && frameLimit == 0) {
    err << "gloam: --seconds " << *o.seconds << " is less than one frame of " << dt << " s\n";
    return 2;
  }

  Platform::SetGraphicsDeviceNameOverride(o.gpuName        ? o.gpuName
                                          : script ? script->gpuName
                                                   : std::nullopt);
  const bool android = o.android ? *o.android : script && script->android.value_or(false);
  Platform::SetRuntime(android ? PlatformKind::Android : PlatformKind::Desktop);
  Platform::SetEditor(o.editor || (script && script->editor.value_or(false)));
  Screen screen;
  if (o.screenWidth)
    screen = {*o.screenWidth, *o.screenHeight};
  else if (script && script->screen)
    screen = *script->screen;
  // A playtest drives its own frames, so a run with a script is a headless one; so is a run on a
  // machine with no display to open a window on.
  Options mode = o;
  mode.headless = o.headless || script.has_value() || !HasDisplay();
  if (mode.headless && !o.headless && !script) out << "gloam: no display; running headless\n";
  const bool pictures = o.screenshot || (script && std::any_of(script->steps.begin(), script->steps.end(),
                                                               [](const playtest::Step& s) {
                                                                 return s.kind == playtest::Step::Kind::Screenshot;
                                                               }));
  GLOAM_KEPT_FOR_THE_PAGE Graphics graphics;
  try {
    graphics = Graphics::Open(mode, pictures, screen);
  } catch (const std::exception& e) {
    err << "gloam: " << e.what() << " (run with --headless to play without one)\n";
    return 1;
  }

  // Only a windowed run plays through the speakers; headless runs keep time silently, or render
  // the mix into memory for --sound-out.
  if (o.soundOut && graphics.window) {
    err << "gloam: --sound-out records headless runs only (a window plays through the speakers)\n";
    return 2;
  }
  AudioSystem::SetBackend(graphics.window ? AudioBackend::Speakers
                          : o.soundOut    ? AudioBackend::Loopback
                                          : AudioBackend::Silent);
  GLOAM_KEPT_FOR_THE_PAGE World world;
  GLOAM_KEPT_FOR_THE_PAGE LogFile logFile = OpenLogFile(graphics.window != nullptr);
  world.log().SetEcho([&](const std::string& line) {  // out and logFile
    out << line << "\n";
    if (logFile.file) {
      std::fputs((line + "\n").c_str(), logFile.file.get());
      std::fflush(logFile.file.get());
    }
  });
  if (!logFile.why.empty()) world.log().Line("Log: " + logFile.why + "; the log goes to the console only");
  world.random().Seed(o.seed ? *o.seed : script && script->seed ? *script->seed : 1);
  world.screen() = screen;
  world.Get<NavSystem>().SetDebugDraw(o.navDebug);
  // Whether the device has a touchscreen: a recording's, else the system's for a window (or
  // --touch), else a phone's part for headless runs.
  Platform::touchscreen = o.touchscreen ? *o.touchscreen
                          : graphics.window ? o.touch || android || Window::SystemHasTouchscreen()
                                            : true;
  // A replay takes the settings and service settings the recording was made under, not this
  // machine's, and saves no settings: it must run the same everywhere.
  if (replayer) {
    game::Settings::Read(replayer->Shape().settings, "the recording " + *o.replay, world.log());
    game::Settings::firstLaunch = replayer->Shape().firstLaunch;
  }
  else if (const auto file = SettingsFile(o, graphics.window != nullptr))
    game::Settings::Load(*file, world.log());
  game::Settings::Apply(world);
  // Service settings are class-wide, so they are set once the World has made them fresh.
  if (replayer) {
    (void)ApplyServiceSettings(replayer->Shape().services);  // checked as the recording was read
  } else {
    ServiceSettings::ReadEnvironment();
    for (const std::string& setting : o.serviceSettings)
      if (const std::string problem = ServiceSettings::Apply(setting); !problem.empty()) {
        err << "gloam: --service " << setting << ": " << problem << "\n";
        return 2;
      }
  }
  graphics.Attach(world);
  GLOAM_KEPT_FOR_THE_PAGE LevelLoader source;
  world.SetSceneSource(&source);

  const std::string scene =
      o.scene ? *o.scene : script && script->scene ? *script->scene : kStartScene;
  try {
    world.LoadScene(scene);
  } catch (const std::exception& e) {
    err << "gloam: " << e.what() << "\n";
    return 1;
  }

  GLOAM_KEPT_FOR_THE_PAGE std::optional<Recorder> recorder;
  if (o.record) {
    recorder.emplace(world,
                     RunShape{scene, o.seed ? *o.seed : script && script->seed ? *script->seed : 1, dt, screen,
                              android, Platform::IsEditor(), Platform::touchscreen,
                              // what the game saw, so that a replay elsewhere sees it too
                              Platform::GraphicsDeviceName(), game::Settings::ToJson(), game::Settings::firstLaunch,
                              CurrentServiceSettings()},
                     *o.record);
    if (!recorder->Open()) {
      err << "gloam: --record: " << recorder->Error() << "\n";
      return 1;
    }
  }
  // The frame time of each frame: a replay's own, else the run's, kept by a recording.
  const auto frameTime = [&](float paced) {
    const float time = replayer ? replayer->BeforeFrame(world) : paced;
    return recorder ? recorder->BeforeFrame(time) : time;
  };

  int exitCode = 0;
  std::string verdict;
  if (script) {
    const auto input = [](World& w, const playtest::Step& step) {
      return ApplyScriptInput(w.Get<InputSystem>(), step.input);
    };
    try {
      const auto screenshot = [&err](World& w, const playtest::Step& step) {
        if (step.kind != playtest::Step::Kind::Screenshot) return false;
        if (!SaveScreenshot(w, step.address, err))
          throw playtest::StepFailure("screenshot " + Quoted(step.address) + " was not written");
        return true;
      };
      const playtest::RunResult result =
          playtest::RunScript(world, *script, dt, out, input, screenshot, frameLimit);
      exitCode = result.ExitCode();
      verdict = ", playtest " + std::string(exitCode ? "FAILED" : "passed") + " (" +
                std::to_string(result.expectations) + " expectations, " +
                std::to_string(result.failures) + " failed)";
    } catch (const playtest::ScriptError& e) {
      err << "gloam: " << *o.script << ": " << e.what() << "\n";
      exitCode = 2;
      verdict = ", playtest malformed";
    }
  } else if (o.autopilot) {
    exitCode = RunAutopilot(world, o, dt, frameTime, graphics.window.get(), out, err);
  } else if (graphics.window) {
    try {
      RunWindowed(world, *graphics.window, o, frameTime, !replayer, [](World& w) { return !w.FailedLoad(); });
    } catch (const std::exception& e) {
      err << "gloam: " << e.what() << "\n";
      return 1;
    }
  } else {
    try {
      for (long long f = 0; f < frameLimit && !world.FailedLoad(); ++f) world.Frame(frameTime(dt));
    } catch (const std::exception& e) {
      err << "gloam: " << e.what() << "\n";  // an event no device has, a recording changed meanwhile
      return 2;
    }
  }

  // A scene the game went on to that did not load: the content folder is missing a piece.
  if (const auto& failed = world.FailedLoad()) {
    err << "gloam: " << *failed << "\n";
    if (exitCode == 0) exitCode = 1;
  }
  if (recorder && !recorder->Finish()) {
    err << "gloam: --record: " << recorder->Error() << "\n";
    if (exitCode == 0) exitCode = 1;
  }
  if (replayer)
    if (const std::string difference = replayer->CheckEnd(world); !difference.empty()) {
      err << "gloam: " << *o.replay << ": " << difference << "\n";
      if (exitCode == 0) exitCode = 1;
    }

  if (o.dumpState && !WriteState(world, *o.dumpState, err) && exitCode == 0) exitCode = 1;
  if (o.soundOut && !WriteSound(world, *o.soundOut, err) && exitCode == 0) exitCode = 1;
  if (o.screenshot && !SaveScreenshot(world, *o.screenshot, err) && exitCode == 0) exitCode = 1;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", world.clock().time);
  out << "gloam: " << world.clock().frameCount << " frames, " << seconds
      << " s of game time, scene \"" << world.ActiveScene().Name() << "\", "
      << world.AllObjects().size() << " objects, " << world.log().Count() << " log lines" << verdict
      << "\n";
  return exitCode;
}

}  // namespace gloam::app
