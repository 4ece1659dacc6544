/*
 * Holds the player's settings as class-wide values, reads and writes them as one JSON object and
 * hands them to the engine. Load and Change both go through Write, which converts, checks the
 * range and puts the old value back on a refusal. Load only fills the values; Apply must follow
 * for the engine to see them, while Change does so through Commit, which also saves. ScaleLook,
 * StickWithDeadZone and PointerCaptured work out input results from the current values on each
 * call.
 */
#include "game/settings/Settings.h"

#include <filesystem>
#include <system_error>

#include "engine/audio.h"
#include "engine/core/file_write.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/reflect/field_traits.h"
#include "engine/render.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gloam {
// These texts are what the settings file holds, so changing one makes files that already use it
// fall back to the default.
template <>
struct EnumNames<game::MouseLook> {
  static constexpr std::pair<game::MouseLook, const char*> values[] = {
      {game::MouseLook::Auto, "auto"}, {game::MouseLook::Drag, "drag"}, {game::MouseLook::Captured, "captured"}};
};
template <>
struct EnumNames<HrtfMode> {
  static constexpr std::pair<HrtfMode, const char*> values[] = {
      {HrtfMode::Auto, "auto"}, {HrtfMode::On, "on"}, {HrtfMode::Off, "off"}};
};
}  // namespace gloam

namespace gloam::game {

float Settings::touchSensitivity = 1;
float Settings::mouseSensitivity = 1;
float Settings::gamepadSensitivity = 1;
bool Settings::invertLook = false;
MouseLook Settings::mouseLook = MouseLook::Auto;
float Settings::fieldOfView = 0;
float Settings::stickSize = 1;
// Equals kPlatformMin in StickWithDeadZone, so by default stick values pass through unchanged.
float Settings::stickDeadZone = 0.125f;
float Settings::brightness = 1;
float Settings::masterVolume = 1;
float Settings::ambienceVolume = 1;
float Settings::effectsVolume = 1;
HrtfMode Settings::hrtf = HrtfMode::Auto;
int Settings::frameRateCap = 0;
// A percentage; InRange lets only 0, 50, 75 and 100 through.
int Settings::renderScale = 0;
bool Settings::captions = false;
float Settings::captionSize = 1;
bool Settings::captionBackground = true;
bool Settings::hints = true;
std::map<std::string, std::string> Settings::bindings;
// Set by Load and reused by each Save.
std::string Settings::file;

// The names here are also the keys of the settings file and the names Change accepts. A renamed
// field makes Read drop the stored value as unknown.
GLOAM_DESCRIBE(Settings, void) {
  r.ClassWide("touchSensitivity", &Settings::touchSensitivity);
  r.ClassWide("mouseSensitivity", &Settings::mouseSensitivity);
  r.ClassWide("gamepadSensitivity", &Settings::gamepadSensitivity);
  r.ClassWide("invertLook", &Settings::invertLook);
  r.ClassWide("mouseLook", &Settings::mouseLook);
  r.ClassWide("fieldOfView", &Settings::fieldOfView);
  r.ClassWide("stickSize", &Settings::stickSize);
  r.ClassWide("stickDeadZone", &Settings::stickDeadZone);
  r.ClassWide("brightness", &Settings::brightness);
  r.ClassWide("masterVolume", &Settings::masterVolume);
  r.ClassWide("ambienceVolume", &Settings::ambienceVolume);
  r.ClassWide("effectsVolume", &Settings::effectsVolume);
  r.ClassWide("hrtf", &Settings::hrtf);
  r.ClassWide("frameRateCap", &Settings::frameRateCap);
  r.ClassWide("renderScale", &Settings::renderScale);
  r.ClassWide("captions", &Settings::captions);
  r.ClassWide("captionSize", &Settings::captionSize);
  r.ClassWide("captionBackground", &Settings::captionBackground);
  r.ClassWide("hints", &Settings::hints);
  r.ClassWide("bindings", &Settings::bindings);
  r.ClassWide("firstLaunch", &Settings::firstLaunch);
  r.ClassOperation("Commit", &Settings::Commit);
}

namespace {

// The values a setting may take; outside them it is meaningless (a zero sensitivity freezes the
// view, a field of view of 180 degrees or more cannot be drawn).
struct Range {
  const char* name;
  double min;
  double max;
};
// Both ends are allowed. A new numeric setting needs a row here, or InRange accepts whatever
// number its type can hold.
constexpr Range kRanges[] = {
    {"touchSensitivity", 0.1, 10}, {"mouseSensitivity", 0.1, 10}, {"gamepadSensitivity", 0.1, 10},
    {"fieldOfView", 0, 120},       {"stickSize", 0.5, 2},         {"stickDeadZone", 0, 0.9},
    {"brightness", 0.5, 2},        {"masterVolume", 0, 1},        {"ambienceVolume", 0, 1},
    {"effectsVolume", 0, 1},       {"frameRateCap", 0, 1000},     {"captionSize", 0.5, 3},
    {"renderScale", 0, 100},
};

// The field of view 0 keeps the cameras' own; anything else under 30 degrees is no view.
bool InRange(const std::string& name, const Json& value) {
  for (const Range& range : kRanges) {
    if (name != range.name) continue;
    const double v = value.get<double>();
    // The table alone would let 20 pass, as it lies between 0 and 120; this line refuses it.
    if (name == "fieldOfView" && v != 0 && v < 30) return false;
    // The steps 0, 50 and 75 fall through to the table, 100 is accepted here, and a value such as
    // 60 is refused.
    if (name == "renderScale" && v != 0 && v != 50 && v != 75) return v == 100;
    return v >= range.min && v <= range.max;
  }
  // Settings without a row, such as the switches, the named modes and the bindings, are checked
  // only by their conversion.
  return true;
}

// The values the file holds: every class-wide field but whether the file was there.
const FieldInfo* Setting(const std::string& name) {
  const FieldInfo* field = Settings::StaticClass().FindField(name);
  // firstLaunch is reflected but describes this run, so it is neither read from the file, written
  // to it nor open to Change.
  return field && field->classWide && !field->readOnly && name != "firstLaunch" ? field : nullptr;
}

// Writes one value; the reason it does not fit, or empty when it was written.
std::string Write(const std::string& name, const Json& value) {
  const FieldInfo* field = Setting(name);
  if (!field) return "there is no setting \"" + name + "\"";
  // Kept because the range can be checked only after the value has been converted and stored.
  const Json before = field->access->Get(nullptr);
  try {
    field->access->Set(nullptr, value, NoObjects());
  } catch (const ValueError& e) {
    return std::string(e.what());
  }
  // Reads the stored value back, so the check sees a value of the field's own type and not the raw
  // JSON, which might be of another kind.
  if (!InRange(name, field->access->Get(nullptr))) {
    field->access->Set(nullptr, before, NoObjects());
    return "out of range: " + DescribeJson(value);
  }
  return {};
}

}  // namespace

// No failure here stops the game: a file that is missing, unreadable or not JSON leaves the values
// as they were. The path is remembered first, so a later Save can create or replace the file.
void Settings::Load(const std::string& path, Log& log) {
  file = path;
  std::error_code ec;
  firstLaunch = !std::filesystem::exists(path, ec);
  if (firstLaunch) return;
  // A folder at this path exists but is no regular file, so it counts as unreadable and not as a
  // first launch.
  const auto text = std::filesystem::is_regular_file(path, ec) ? content::ReadText(path) : std::nullopt;
  if (!text) {
    log.Line("Settings: cannot read " + path + "; using the defaults");
    return;
  }
  Json json;
  try {
    json = Json::parse(*text);
  } catch (const Json::exception& e) {
    log.Line("Settings: " + path + " is not JSON (" + e.what() + "); using the defaults");
    return;
  }
  Read(json, path, log);
}

void Settings::Read(const Json& json, const std::string& where, Log& log) {
  if (!json.is_object()) {
    log.Line("Settings: " + where + " does not hold an object; using the defaults");
    return;
  }
  // Each entry stands alone: an unknown key or a bad value costs only itself, and the entries
  // after it are still read.
  for (const auto& [key, value] : json.items()) {
    if (!Setting(key)) {
      log.Line("Settings: " + where + ": unknown setting \"" + key + "\" dropped");
      continue;
    }
    if (const std::string problem = Write(key, value); !problem.empty())
      log.Line("Settings: " + where + ": \"" + key + "\": " + problem + "; the default is used");
  }
}

Json Settings::ToJson() {
  Json out = Json::object();
  // Uses the same filter as reading, so each key written is one that Read knows.
  for (const FieldInfo* field : StaticClass().Fields())
    if (Setting(field->name)) out[field->name] = field->access->Get(nullptr);
  return out;
}

bool Settings::Save(Log& log) {
  // Before Load has named a file there is nowhere to write, and that counts as success.
  if (file.empty()) return true;
  std::error_code ec;
  const std::filesystem::path path(file);
  // A bare file name has no parent, and there is then no folder to make.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside the old file and renamed over it: a crash or a second game saving at the same
  // time leaves one whole file, and a link in the file's place is refused, not written through.
  std::string error;
  if (!files::WriteWholeFile(path, ToJson().dump(2) + "\n", error)) {
    log.Line("Settings: " + error);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The browser's config folder lives in memory, mounted from IndexedDB
  // (app/web/settings_storage.js): the new file is stored when the folder is synced back.
  EM_ASM(FS.syncfs(false, function(error) {
    if (error) console.warn('gloam: the settings could not be stored: ' + error);
  }));
#endif
  return true;
}

// A refused value is logged and leaves the setting, the engine and the file alone. True means the
// value was taken; a failed save shows only in the log.
bool Settings::Change(const std::string& name, const Json& value) {
  World& world = World::Current();
  if (const std::string problem = Write(name, value); !problem.empty()) {
    world.log().Line("Settings: \"" + name + "\": " + problem);
    return false;
  }
  Commit();
  return true;
}

// Takes values already assigned to the fields directly, without the range check that Change makes
// through Write.
void Settings::Commit() {
  World& world = World::Current();
  Apply(world);
  Save(world.log());
}

void Settings::Apply(World& world) {
  // Values that each scene's objects take when they are made are read there (the stick's size
  // and dead zone, the pause menu's field of view); these reach the engine's systems.
  AudioSystem& audio = world.Get<AudioSystem>();
  audio.SetVolumes(masterVolume, ambienceVolume, effectsVolume);
  audio.SetHrtf(hrtf);
  Platform::frameRateCap = frameRateCap;
  world.Get<RenderSystem>().SetBrightness(brightness);
  // The setting is a percentage and the renderer gets a fraction: 75 becomes 0.75.
  world.Get<RenderSystem>().SetRenderScale(static_cast<float>(renderScale) / 100);
  Platform::pointerCaptured = PointerCaptured();
  // Reaches only the cameras that exist now; 0 leaves them untouched.
  if (fieldOfView > 0)
    for (SceneObject* object : world.AllObjects())
      if (Camera* camera = object->Get<Camera>()) camera->fieldOfView = fieldOfView;
}

// With a sensitivity of 1.5 and invertLook set, (2, 3) becomes (3, -4.5): inversion turns only the
// vertical part.
Vec2 Settings::ScaleLook(Vec2 look, LookDevice device) {
  const float sensitivity = device == LookDevice::Touch   ? touchSensitivity
                            : device == LookDevice::Mouse ? mouseSensitivity
                                                          : gamepadSensitivity;
  look *= sensitivity;
  if (invertLook) look.y = -look.y;
  return look;
}

Vec2 Settings::StickWithDeadZone(Vec2 value) {
  constexpr float kPlatformMin = 0.125f, kPlatformMax = 0.925f;
  const float length = glm::length(value);
  // The test for zero length also protects the division at the end. From kPlatformMax upwards the
  // value is left as it is.
  if (stickDeadZone == kPlatformMin || length >= kPlatformMax || length <= 0) return value;
  if (length < stickDeadZone) return {0, 0};
  // Maps the span from the dead zone to kPlatformMax onto kPlatformMin to kPlatformMax. With a
  // dead zone of 0.325, a length of 0.625 is halfway and becomes 0.125 + 0.8 × 0.5 = 0.525. The
  // range table stops the dead zone at 0.9, which keeps the divisor above zero.
  const float stretched =
      kPlatformMin + (kPlatformMax - kPlatformMin) * (length - stickDeadZone) / (kPlatformMax - stickDeadZone);
  // Dividing by the length first keeps the direction and changes only how far the stick is pushed.
  return value / length * stretched;
}

bool Settings::PointerCaptured() {
  // Tested before the Captured mode, so on Android the pointer stays free even when the player
  // chose capture.
  if (Platform::IsAndroid() || mouseLook == MouseLook::Drag) return false;
  if (mouseLook == MouseLook::Captured) return true;
  // Auto captures only when neither the platform nor the input system reports a touchscreen.
  // Without a running World the platform's answer alone decides.
  const World* world = World::CurrentOrNull();
  const bool touchSeen = world && world->Get<InputSystem>().touchscreen();
  return !Platform::touchscreen && !touchSeen;
}

}  // namespace gloam::game
