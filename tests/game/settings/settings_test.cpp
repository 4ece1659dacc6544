/*
 * Checks how the player's settings are read, validated, changed, saved and applied to look, stick,
 * pointer and bindings. The values are class-wide, so a test reads them straight from Settings,
 * and building a new World is what brings the defaults back, as in a new run of the game. Load
 * takes the path and the log for complaints; Commit and Save take no path and write to the one
 * loaded, so Load has to come first. Refused values show up twice, as an unchanged field and as a
 * log line.
 */
#include "engine/reflect/field_traits.h"
#include "game/settings/Settings.h"

#include "engine/render.h"
#include "game/input/ActionAssetFile.h"
#include "game/input/GeneralInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/input.h"
#include "engine/platform.h"

namespace gloam::game {
namespace {

// Each test gets a folder of its own, removed afterwards; every World starts from the defaults.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run at the same time out of each
    // other's folders.
    folder = std::filesystem::temp_directory_path() /
             ("gloam-settings-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is handed back.
  std::string Write(const std::string& text) {
    const std::string path = (folder / "settings.json").string();
    std::ofstream(path) << text;
    return path;
  }
  // Looks for a part of a line in the current World's log only; a replaced World begins with an
  // empty one.
  bool Logged(const std::string& text) const { return world->log().Contains(text); }

  std::filesystem::path folder;
  // Held by pointer so that a test can replace it in the middle and so begin a new run.
  std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(SettingsTest, ChangesAreSavedAndReadBackInTheNextRun) {
  // The folder "sub" does not exist yet, so saving has to create it.
  const std::string path = (folder / "sub" / "settings.json").string();
  Settings::Load(path, world->log());  // no file yet: the defaults, and nothing logged
  EXPECT_TRUE(world->log().Lines().empty());
  EXPECT_TRUE(Settings::firstLaunch);
  EXPECT_TRUE(Settings::Change("mouseSensitivity", 2.5));
  EXPECT_TRUE(Settings::Change("invertLook", true));
  EXPECT_TRUE(Settings::Change("mouseLook", "captured"));
  EXPECT_TRUE(Settings::Change("renderScale", 75));
  EXPECT_TRUE(Settings::Change("hrtf", "off"));
  // The change reaches the renderer at once, before any Commit: 75 percent becomes a scale of
  // 0.75.
  EXPECT_FLOAT_EQ(world->Get<RenderSystem>().RenderScale(), 0.75f);
  // Bindings are written straight into the map instead of through Change, and Commit has to save
  // them all the same.
  Settings::bindings["b000000b-0000-4000-8000-00000000b00b"] = "<Gamepad>/buttonNorth";
  Settings::Commit();

  world = std::make_unique<World>();  // a new run: defaults again until the file is read
  EXPECT_FLOAT_EQ(Settings::mouseSensitivity, 1);
  EXPECT_TRUE(Settings::bindings.empty());
  Settings::Load(path, world->log());
  // True when no file was found, false once one has been read.
  EXPECT_FALSE(Settings::firstLaunch);
  EXPECT_FLOAT_EQ(Settings::mouseSensitivity, 2.5f);
  EXPECT_TRUE(Settings::invertLook);
  EXPECT_EQ(Settings::mouseLook, MouseLook::Captured);
  EXPECT_EQ(Settings::renderScale, 75);
  EXPECT_EQ(Settings::hrtf, HrtfMode::Off);
  EXPECT_EQ(Settings::bindings.at("b000000b-0000-4000-8000-00000000b00b"), "<Gamepad>/buttonNorth");
  // The save uses a second name beside the file and must leave nothing behind under it.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(SettingsTest, ABrokenOrHandEditedFileIsReportedAndTheDefaultsStand) {
  // One mistake per row, with the part of the log line that names it. Apart from the two texts
  // that cannot be read as an object, each row also carries a valid masterVolume, to prove that
  // one bad value does not cost the others.
  const struct {
    const char* name;
    const char* text;
    const char* logged;
  } cases[] = {
      {"not JSON", "{ \"invertLook\": tru", "is not JSON"},
      {"not an object", "[1, 2]", "does not hold an object"},
      {"wrong type", R"({"invertLook": "yes", "masterVolume": 0.5})", "\"invertLook\": expected true or false"},
      {"out of range", R"({"mouseSensitivity": 0, "masterVolume": 0.5})", "\"mouseSensitivity\": out of range"},
      {"narrow view", R"({"fieldOfView": 5, "masterVolume": 0.5})", "\"fieldOfView\": out of range"},
      {"odd render scale", R"({"renderScale": 60, "masterVolume": 0.5})", "\"renderScale\": out of range"},
      {"headphone mode", R"({"hrtf": true, "masterVolume": 0.5})", "\"hrtf\": expected one of \"auto\" \"on\" \"off\""},
      {"unknown key", R"({"colourBlindMode": true, "masterVolume": 0.5})", "unknown setting \"colourBlindMode\" dropped"},
      {"bad binding", R"({"bindings": {"b1": 3}, "masterVolume": 0.5})", "\"bindings\": \"b1\": expected a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new World for each row restores the defaults and empties the log, so no row can pass on
    // the values or lines of an earlier one.
    world = std::make_unique<World>();
    const std::string path = Write(c.text);
    Settings::Load(path, world->log());
    // On failure the first logged line is printed, if there is one, to show what was reported
    // instead.
    EXPECT_TRUE(Logged(c.logged)) << (world->log().Lines().empty() ? "" : world->log().Lines()[0]);
    EXPECT_TRUE(Logged(path)) << "the line names the file";
    EXPECT_FALSE(Settings::invertLook);
    EXPECT_FLOAT_EQ(Settings::mouseSensitivity, 1);
    EXPECT_FLOAT_EQ(Settings::fieldOfView, 0);
    EXPECT_TRUE(Settings::bindings.empty());
    EXPECT_EQ(Settings::hrtf, HrtfMode::Auto);
    // What was right in the same file is still read.
    const bool readable = std::string(c.text).find("0.5") != std::string::npos;
    // The text "0.5" marks the rows that hold a good volume. With mouseSensitivity 0 and
    // masterVolume 0.5, the sensitivity stays at its default 1 while the volume becomes 0.5; the
    // two unreadable texts leave the volume at 1.
    EXPECT_FLOAT_EQ(Settings::masterVolume, readable ? 0.5f : 1) << "the good values of the file";
  }
}

// The default mouse look captures the pointer on a desktop without a touchscreen, and only there.
TEST_F(SettingsTest, AutomaticMouseLookCapturesOnADesktopWithoutATouchscreen) {
  // The flag is global and outlives the World, so its value is kept here and put back at the end
  // for later tests.
  const bool touchscreenBefore = Platform::touchscreen;
  // Under "auto", any one of touchscreen, Android or a touch seen is enough to leave the pointer
  // free. An explicit "captured" overrides a touchscreen and a touch, but not Android.
  const struct {
    const char* mode;
    bool touchscreen;
    bool android;
    bool touchSeen;
    bool captured;
  } cases[] = {
      {"auto", false, false, false, true},   {"auto", true, false, false, false},
      {"auto", false, true, false, false},   {"auto", false, false, true, false},
      {"drag", false, false, false, false},  {"captured", true, false, true, true},
      {"captured", false, true, false, false},
  };
  EXPECT_EQ(Settings::mouseLook, MouseLook::Auto);
  for (const auto& c : cases) {
    world.reset();  // the old World goes first, so that the new one is the running one
    world = std::make_unique<World>();
    Platform::touchscreen = c.touchscreen;
    Platform::SetRuntime(c.android ? PlatformKind::Android : PlatformKind::Desktop);
    if (c.touchSeen) {
      // The touch is only queued here; the frame that follows lets the input system take it in
      // before the pointer is asked about.
      world->Get<InputSystem>().Queue(TouchEvent{1, TouchPhase::Began, Vec2(5, 5)});
      world->Frame(1.0f / 60);
    }
    Settings::Change("mouseLook", c.mode);
    EXPECT_EQ(Settings::PointerCaptured(), c.captured)
        << c.mode << " touchscreen " << c.touchscreen << " android " << c.android << " touch " << c.touchSeen;
  }
  Platform::SetRuntime(PlatformKind::Desktop);
  Platform::touchscreen = touchscreenBefore;
}

TEST_F(SettingsTest, AChangeThatDoesNotFitChangesNothing) {
  // An empty object is a valid file, so the defaults stand and the refusals below come from Change
  // alone.
  Settings::Load(Write("{}"), world->log());
  EXPECT_FALSE(Settings::Change("masterVolume", 3));
  EXPECT_FALSE(Settings::Change("noSuchSetting", 1));
  // A number is not converted to true or false: the type has to match as well as the range.
  EXPECT_FALSE(Settings::Change("invertLook", 1));
  EXPECT_FALSE(Settings::Change("hrtf", "headphones"));
  EXPECT_FLOAT_EQ(Settings::masterVolume, 1);
  EXPECT_EQ(Settings::hrtf, HrtfMode::Auto);
  EXPECT_FALSE(Settings::invertLook);
}

// A link at the settings' place (or at a name the save writes beside it) may lead to any file of
// the player's: a save must never write through one.
TEST_F(SettingsTest, ASaveNeverWritesThroughALink) {
  const auto behind = folder / "precious.txt";
  // The first name is the settings file itself, the second the one the save writes beside it.
  for (const std::string name : {"settings.json", "settings.json.new"}) {
    SCOPED_TRACE(name);
    // Emptied for each name, so that the link of the first pass is not there in the second.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(behind) << "keep me";
    std::filesystem::create_symlink(behind, folder / name);
    world = std::make_unique<World>();
    Settings::Load((folder / "settings.json").string(), world->log());
    // The two links end differently. One in the place of the settings file makes the save fail,
    // with a logged refusal; one at the ".new" name does not stop it, and the save succeeds.
    // Either way the file behind the link must be untouched.
    EXPECT_EQ(Settings::Save(world->log()), name != "settings.json");
    // Read by its own name and not through the link, so the check holds whatever has become of the
    // link.
    std::ifstream in(behind);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    if (name == "settings.json") {
      EXPECT_TRUE(Logged("refusing to write through the link"));
    }
  }
}

// A binding that names no control, or the wrong kind of one, would leave the whole action asset
// unreadable and the game unable to start: it is dropped with a line naming the file and the
// binding, and the asset's own stays.
TEST_F(SettingsTest, ABindingThatFitsNoControlIsDroppedAndTheDefaultKept) {
  // Five overrides, of which only the last fits: an unknown key, a text that is no control path, a
  // stick where a button is needed, a key for a binding that is not one control, and a plain key
  // for a plain key.
  const std::string path = Write(R"({"bindings": {
      "b0000003-0000-4000-8000-00000000b003": "<Keyboard>/nosuchkey",
      "b0000004-0000-4000-8000-00000000b004": "garbage",
      "b0000005-0000-4000-8000-00000000b005": "<Gamepad>/leftStick",
      "b0000002-0000-4000-8000-00000000b002": "<Keyboard>/q",
      "b0000006-0000-4000-8000-00000000b006": "<Keyboard>/l"}})");
  Settings::Load(path, world->log());
  // Read after Load, because the paths it returns already have the accepted overrides in them.
  const Json asset = ReadActionAssetFile("input/GeneralInput.json");
  std::map<std::string, std::string> paths;
  // Flattens the bindings of all maps into one table by id, so that each can be looked up without
  // knowing its map.
  for (const Json& map : asset["maps"])
    for (const Json& binding : map["bindings"]) paths[binding["id"]] = binding["path"];
  EXPECT_EQ(paths["b0000003-0000-4000-8000-00000000b003"], "<Keyboard>/w");
  EXPECT_EQ(paths["b0000004-0000-4000-8000-00000000b004"], "<Keyboard>/s");
  EXPECT_EQ(paths["b0000005-0000-4000-8000-00000000b005"], "<Keyboard>/a");
  // The override names a real key, yet this binding is a composite and not a single control, so
  // its own path stays.
  EXPECT_EQ(paths["b0000002-0000-4000-8000-00000000b002"], "2DVector");
  EXPECT_EQ(paths["b0000006-0000-4000-8000-00000000b006"], "<Keyboard>/l") << "a binding that fits is kept";
  for (const char* dropped : {"<Keyboard>/nosuchkey\" names no control", "garbage\" names no control",
                              "<Gamepad>/leftStick\" is a stick or value where the binding needs a button",
                              "<Keyboard>/q\" replaces a binding that is not one control"})
    EXPECT_TRUE(Logged(path + ": binding ") && Logged(dropped)) << dropped;
  // Exactly one line for each of the four dropped bindings, and none for the one kept.
  EXPECT_EQ(world->log().Lines().size(), 4u);
  EXPECT_EQ(Settings::bindings.size(), 1u) << "the dropped ones are not saved again";
  // The asset must still build a working input object after the bad overrides have been dropped.
  EXPECT_NO_THROW(GeneralInput input(world->Get<InputSystem>()));
}

TEST_F(SettingsTest, LookIsScaledPerDeviceAndInvertedOnlyVertically) {
  Settings::touchSensitivity = 2;
  Settings::gamepadSensitivity = 0.5f;
  Settings::invertLook = true;
  // With 1 on both axes the result shows the factor itself: touch at 2 gives (2, -2). The mouse
  // keeps its default factor of 1, so only its vertical sign changes.
  const Vec2 look{1, 1};
  EXPECT_EQ(Settings::ScaleLook(look, LookDevice::Touch), Vec2(2, -2));
  EXPECT_EQ(Settings::ScaleLook(look, LookDevice::Mouse), Vec2(1, -1));
  EXPECT_EQ(Settings::ScaleLook(look, LookDevice::Gamepad), Vec2(0.5f, -0.5f));
}

TEST_F(SettingsTest, TheStickDeadZoneReplacesThePlatformsAndTheDefaultChangesNothing) {
  // Lengths from the player's dead zone up to 0.925 are stretched over 0.125 to 0.925. With a dead
  // zone of 0.05, a length of 0.06 lies 0.01 into a span of 0.875 and so becomes 0.125 + 0.8 *
  // 0.01 / 0.875, about 0.134. Lengths inside the dead zone give 0.
  const struct {
    float deadZone, length, expected;  // the length handed on, before the platform's dead zone
  } cases[] = {
      {0.125f, 0.1f, 0.1f}, {0.125f, 0.5f, 0.5f},  // the default: untouched
      {0.3f, 0.25f, 0},                            // inside the player's dead zone
      {0.3f, 0.3f, 0.125f},                        // its edge lands on the platform's
      {0.05f, 0.06f, 0.125f + 0.8f * 0.01f / 0.875f},
      {0.3f, 0.95f, 0.95f},  // past the platform's full-deflection point: full either way
  };
  for (const auto& c : cases) {
    Settings::stickDeadZone = c.deadZone;
    // The stick points along y only, so y is the whole length, and an x of 0 shows that the
    // direction is kept.
    const Vec2 out = Settings::StickWithDeadZone({0, c.length});
    EXPECT_NEAR(out.y, c.expected, 1e-5f) << c.deadZone << " " << c.length;
    EXPECT_EQ(out.x, 0);
  }
}

}  // namespace
}  // namespace gloam::game
