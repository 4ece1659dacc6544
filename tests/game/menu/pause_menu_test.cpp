/*
 * Drives the pause menu inside a loaded game scene and checks what reaches the rest of the game:
 * the clock, the settings, the sound mix, the player's turn and the captions. Tests feed input as
 * JSON events or call the menu's methods directly, then run frames by hand with Step or Seconds,
 * so an effect that depends on input shows after a frame has run. Rows are addressed by their
 * index in the current page's entries, so a Choose is right only on the page the test has just
 * reached. Settings, Platform and GameInput hold static state that lives outside the world object.
 */
#include "engine/reflect/field_traits.h"
#include "game/menu/PauseMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/ui.h"
#include "game/input/GameInput.h"
#include "game/movement/PlayerController.h"
#include "game/settings/Settings.h"
#include "game/survival/Haunting.h"
#include "tests/game/flow/game_scene_fixture.h"

namespace gloam::game {
namespace {

// The game fixture after the introduction, with the pause menu of its own canvas.
class PauseMenuTest : public testing::GameSceneTest {
 protected:
  // The base set-up comes first, since Seconds needs the world it makes. The extra 0.2 s puts the
  // clock clearly past kFlashLightOn instead of on its edge, so that walks and look drags find the
  // player in control.
  void SetUp() override {
    GameSceneTest::SetUp();
    Seconds(kFlashLightOn + 0.2f);
  }
  // Looked up afresh on every call, so it also finds the new menu after a test has loaded the
  // scene again.
  PauseMenu& Menu() { return *Object("PauseCanvas/PauseMenu").Get<PauseMenu>(); }
  PlayerController& Controller() { return *PlayerController::localPlayer; }
  // Presses and releases a key over two frames.
  void Press(const std::string& key) {
    // The raw string closes around the key's name: "w" gives {"keyboard": {"w": true}}. The Step
    // before the release gives the press a frame of its own.
    Input(R"({"keyboard": {")" + key + R"(": true}})");
    Step();
    Input(R"({"keyboard": {")" + key + R"(": false}})");
    Step();
  }
  void PadButton(const std::string& button) {
    Input(R"({"gamepad": {"id": 0, "buttons": {")" + button + R"(": true}}})");
    Step();
    Input(R"({"gamepad": {"id": 0, "buttons": {")" + button + R"(": false}}})");
    Step();
  }
  // The screen point of a row of the menu's panel, `across` of the way along it.
  Vec2 RowPoint(int row, float across) {
    // Child 0 of the frame is not a row, hence the 1: row 0 is child 1. A negative row would wrap
    // to a huge index in the cast.
    SceneObject& rowObject = *Object("PauseCanvas/PauseMenu/Panel/Frame").Child(1 + static_cast<std::size_t>(row));
    const auto corners = rowObject.Get<UIRect>()->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite. For a row from x = 100 to x = 500, an `across` of
    // 0.7 gives 100 + 400 * 0.7 = 380, at half the row's height.
    return {corners[0].x + (corners[2].x - corners[0].x) * across, (corners[0].y + corners[2].y) / 2};
  }
  void Tap(Vec2 at) { Touch(3, at.x, at.y); Step(2); }
  // Walks forward with W for half a second; the distance covered.
  float WalkWith(const std::string& key) {
    // The key is a parameter so that a remapped one can be tried too. The result is the straight
    // line from start to end, including the frame of the release; a player who cannot move gives
    // 0.
    const Vec3 before = Object("Player").transform().Position();
    Input(R"({"keyboard": {")" + key + R"(": true}})");
    // This wait has to end even with the game clock's scale at 0, because the first test walks
    // while paused.
    Seconds(0.5f);
    Input(R"({"keyboard": {")" + key + R"(": false}})");
    Step();
    return glm::length(Object("Player").transform().Position() - before);
  }
};

TEST_F(PauseMenuTest, PausingStopsTheGameAndResumingGoesOnWhereItStood) {
  // A control measurement: it shows that W moves the player here, so the 0 measured later can be
  // put down to the pause.
  ASSERT_GT(WalkWith("w"), 0.3f);
  Press("escape");
  ASSERT_TRUE(Menu().IsOpen());
  EXPECT_EQ(Menu().Page(), "main");
  EXPECT_FLOAT_EQ(world.clock().scale, 0);
  EXPECT_TRUE(GameInput::heldByMenu);
  // Read after the menu has opened, so the frames that led up to the pause do not count in the
  // exact comparison below.
  const double time = world.clock().time;
  EXPECT_FLOAT_EQ(WalkWith("w"), 0) << "no walking while paused";
  EXPECT_DOUBLE_EQ(world.clock().time, time) << "the game clock stands still";

  Press("escape");  // back from the main page closes the menu
  EXPECT_FALSE(Menu().IsOpen());
  EXPECT_FLOAT_EQ(world.clock().scale, 1);
  EXPECT_FALSE(GameInput::heldByMenu);
  EXPECT_GT(WalkWith("w"), 0.3f);
}

TEST_F(PauseMenuTest, EveryControlSchemeOpensMovesAndChooses) {
  // Each scheme brings its own gestures for the same four moves, and one loop makes the same
  // checks on them.
  const struct {
    const char* scheme;
    std::function<void()> open, down, choose, back;
  } cases[] = {
      {"keyboard", [this] { Press("escape"); }, [this] { Press("downArrow"); },
       [this] { Press("enter"); }, [this] { Press("backspace"); }},
      {"gamepad",
       [this] {
         // The pad is connected before its first button, under the id 0 that PadButton uses.
         Input(R"({"gamepad": {"id": 0, "connect": true}})");
         PadButton("start");
       },
       [this] { PadButton("dpad/down"); }, [this] { PadButton("buttonSouth"); },
       [this] { PadButton("buttonEast"); }},
      {"touch",
       [this] {
         // Touch needs no move down, so its `down` is empty: a tap on row 1 picks and chooses at
         // once. Its way back is the page's last entry, found from the number of entries. Taps at
         // 0.2 land on the row's label, away from the value further right.
         const auto corners = Object("Canvas/PauseButton").Get<UIRect>()->WorldCorners();
         Tap((corners[0] + corners[2]) * 0.5f);
       },
       [] {}, [this] { Tap(RowPoint(1, 0.2f)); },
       [this] { Tap(RowPoint(static_cast<int>(Menu().Entries().size()) - 1, 0.2f)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scheme);
    c.open();
    ASSERT_TRUE(Menu().IsOpen());
    // Focus starts on entry 0, so one step down reaches entry 1, Settings, which touch taps
    // directly.
    c.down();
    c.choose();
    EXPECT_EQ(Menu().Page(), "settings");
    c.back();
    EXPECT_EQ(Menu().Page(), "main");
    EXPECT_EQ(Menu().Focus(), 1) << "back lands on the entry that led away";
    // Closes the menu by a direct call, so that the next scheme's `open` starts from the running
    // game.
    Menu().Resume();
    Step();
  }
}

TEST_F(PauseMenuTest, TappingAValueStepsItAndTheChangeIsAppliedAtOnce) {
  Menu().Open();
  Menu().Choose(1);  // Settings
  Menu().Choose(2);  // Sound
  ASSERT_EQ(Menu().Page(), "sound");
  Tap(RowPoint(0, 0.7f));  // the left half of the master volume's value: one step down
  EXPECT_FLOAT_EQ(Settings::masterVolume, 0.9f);
  // The right half of the value steps up, which takes 0.9 back to 1. That also leaves the master
  // volume neutral for the gains checked below.
  Tap(RowPoint(0, 0.95f));
  EXPECT_FLOAT_EQ(Settings::masterVolume, 1);
  Menu().StepEntry(1, -1);
  EXPECT_FLOAT_EQ(Settings::ambienceVolume, 0.9f);
  // With the master volume at 1, the ambience volume alone decides this gain: 1 * 0.9 = 0.9. The
  // other gain must stay at 1, which shows that the ambience setting does not reach it.
  EXPECT_FLOAT_EQ(world.Get<AudioSystem>().MixGain(true), 0.9f);
  EXPECT_FLOAT_EQ(world.Get<AudioSystem>().MixGain(false), 1);
  // Headphones: automatic, on, off, round in either direction.
  Menu().StepEntry(3, 1);
  EXPECT_EQ(Settings::hrtf, HrtfMode::On);
  // The first step back goes from on to automatic; the second passes the start of the list and
  // comes round to off.
  Menu().StepEntry(3, -1);
  Menu().StepEntry(3, -1);
  EXPECT_EQ(Settings::hrtf, HrtfMode::Off);
}

TEST_F(PauseMenuTest, SensitivityScalesTheTurnAndInvertFlipsIt) {
  // A drag of 100 pixels across the look area, up and to the right; the turn it gives.
  const auto turn = [this] {
    // The look angles carry over from one drag to the next, so the lambda returns the difference
    // and the drags stay comparable.
    const float yaw = Controller().lookX, pitch = Controller().lookY;
    // Each phase gets its own frame. The movement is all in the middle event, 100 pixels on both
    // axes, and the end repeats that position so that it adds no turn. Positions grow upwards, so
    // 300 to 400 is a drag up.
    Input(R"({"touch": {"id": 7, "phase": "began", "position": [900, 300]}})");
    Step();
    Input(R"({"touch": {"id": 7, "phase": "moved", "position": [1000, 400]}})");
    Step();
    Input(R"({"touch": {"id": 7, "phase": "ended", "position": [1000, 400]}})");
    Step();
    return Vec2{Controller().lookX - yaw, Controller().lookY - pitch};
  };
  const Vec2 plain = turn();
  ASSERT_GT(plain.x, 0);
  ASSERT_LT(plain.y, 0) << "dragging up looks up";
  Settings::Change("touchSensitivity", 2);
  const Vec2 doubled = turn();
  EXPECT_NEAR(doubled.x, 2 * plain.x, 1e-3f);
  EXPECT_NEAR(doubled.y, 2 * plain.y, 1e-3f);
  // Back to 1 first, so that the inverted drag differs from the plain one in a single setting.
  Settings::Change("touchSensitivity", 1);
  Settings::Change("invertLook", true);
  const Vec2 inverted = turn();
  EXPECT_NEAR(inverted.x, plain.x, 1e-3f);
  EXPECT_NEAR(inverted.y, -plain.y, 1e-3f);
}

TEST_F(PauseMenuTest, AKeyRemappedInTheMenuWalksAndTheOldOneNoLonger) {
  Press("escape");
  Menu().Choose(1);
  Menu().Choose(4);  // Keys
  ASSERT_EQ(Menu().Page(), "keys");
  const auto entries = Menu().Entries();
  // Found by its label, so the test does not depend on the order of the keys. The assertion below
  // ends the test if the label is missing, before an index past the end could be chosen.
  const auto forward = std::find(entries.begin(), entries.end(), "Walk forward");
  ASSERT_NE(forward, entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Use a battery (keyboard)"), entries.end())
      << "the survival actions' keys are there too";
  // From here the menu waits for a key, so the next press becomes the binding instead of moving in
  // the menu.
  Menu().Choose(static_cast<int>(forward - entries.begin()));
  Press("i");
  // Three times back: from the keys page to the settings, from there to the main page, and out of
  // the menu.
  Press("escape");
  Press("escape");
  Press("escape");
  ASSERT_FALSE(Menu().IsOpen());
  // The map is keyed by the binding's id, not by its label. `at` throws if nothing is stored under
  // the id, which fails the test too.
  EXPECT_EQ(Settings::bindings.at("b0000003-0000-4000-8000-00000000b003"), "<Keyboard>/i");
  EXPECT_GT(WalkWith("i"), 0.3f);
  EXPECT_FLOAT_EQ(WalkWith("w"), 0);
}

// Every page, on a desktop screen, a wide phone and an upright phone: everything the menu draws
// lies on the screen, no two texts run into each other, and its text is at least 3 % of the
// screen's short side.
TEST_F(PauseMenuTest, EveryPageFitsTheScreenInBothOrientations) {
  Object("Canvas").Activate(false);  // the HUD under the menu
  // A quad drawn with the picture of either font atlas is text; this is how the loop below tells
  // text from panels and other images.
  const auto small = FontAtlas::Default().Picture(), large = FontAtlas::ForSize(1000).Picture();
  // The shared area as a part of the smaller quad. A quad 10 by 10 and one 20 by 10 that overlap
  // by 2 in x share 20 of 100, so 0.2, which still passes the limit of 0.3.
  const auto overlapShare = [](const OverlayQuad& a, const OverlayQuad& b) {
    const Vec2 low = glm::max(a.min, b.min), high = glm::min(a.max, b.max);
    // Quads that merely touch count as apart. Without this, two negative extents would multiply to
    // a positive area, and an empty quad could bring a division by zero.
    if (high.x <= low.x || high.y <= low.y) return 0.0f;
    const auto area = [](const OverlayQuad& q) { return (q.max.x - q.min.x) * (q.max.y - q.min.y); };
    return (high.x - low.x) * (high.y - low.y) / std::min(area(a), area(b));
  };
  const Screen screens[] = {{1280, 720}, {2400, 1080}, {1080, 2400}};
  // The page's name and the settings entry that leads to it. An empty entry means that no second
  // choice is needed.
  const char* pages[][2] = {{"main", ""},     {"settings", ""}, {"controls", "Controls"},
                            {"display", "Display"}, {"sound", "Sound"}, {"captions", "Captions"},
                            {"keys", "Keys"}};
  for (const Screen& screen : screens) {
    world.screen() = screen;
    const float shortSide = static_cast<float>(std::min(screen.width, screen.height));
    for (const auto& [page, entry] : pages) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + page);
      Menu().Open();
      if (std::string(page) != "main") Menu().Choose(1);  // Settings
      if (*entry) {
        const auto entries = Menu().Entries();
        Menu().Choose(static_cast<int>(std::find(entries.begin(), entries.end(), entry) - entries.begin()));
      }
      if (std::string(page) == "keys") Menu().Choose(0);  // waits for a key: the prompt shows
      Step();
      ASSERT_EQ(Menu().Page(), page);
      // `text` keeps pointers into this vector, so no frame may run before the comparison of pairs
      // is done.
      const auto& quads = world.Get<UiSystem>().LastOverlay().quads;
      ASSERT_FALSE(quads.empty());
      std::vector<const OverlayQuad*> text;
      for (const OverlayQuad& q : quads) {
        // Half a pixel of tolerance on each side allows for rounding in the layout.
        EXPECT_GE(q.min.x, -0.5f);
        EXPECT_GE(q.min.y, -0.5f);
        EXPECT_LE(q.max.x, static_cast<float>(screen.width) + 0.5f);
        EXPECT_LE(q.max.y, static_cast<float>(screen.height) + 0.5f);
        if (q.image == small || q.image == large) text.push_back(&q);
      }
      // Compares each pair once. The assertion ends the test at the first clash, which avoids a
      // flood of messages from one bad page.
      for (std::size_t i = 0; i < text.size(); ++i)
        for (std::size_t j = i + 1; j < text.size(); ++j)
          ASSERT_LT(overlapShare(*text[i], *text[j]), 0.3f) << "texts run into each other";
      // Font sizes are in canvas units; times this factor they are screen pixels. On a short side
      // of 1080 the least size is 32.4 pixels, on 720 it is 21.6.
      const float factor = Object("PauseCanvas").Get<Canvas>()->ScaleFactor();
      Object("PauseCanvas/PauseMenu").VisitDescendants([&](SceneObject& below) {
        const Text* label = below.Get<Text>();
        if (!label || !below.Live()) return;
        EXPECT_GE(label->fontSize * factor, 0.03f * shortSide) << label->text;
      });
      // Closed after every page, because the choices above count from the main page of a freshly
      // opened menu.
      Menu().Resume();
      Step();
    }
  }
}

// A phone browser's back gesture stays in the game: it opens the menu, then goes back page by page
// and closes it, as Escape does.
TEST_F(PauseMenuTest, TheSystemBackGestureOpensTheMenuAndGoesBackInIt) {
  const auto back = [&] {
    // Stands in for the platform's signal. The game has to clear the flag itself; left set, it
    // would count as a new request in the next frame.
    Platform::backRequested = true;
    Step();
    EXPECT_FALSE(Platform::backRequested) << "the request was not taken";
  };
  back();
  ASSERT_TRUE(Menu().IsOpen());
  Menu().Choose(1);
  ASSERT_EQ(Menu().Page(), "settings");
  back();
  EXPECT_EQ(Menu().Page(), "main");
  back();
  EXPECT_FALSE(Menu().IsOpen());
}

// The first launch starts on the brightness page, with its mark; Done resumes, and a restart
// does not ask again.
TEST_F(PauseMenuTest, TheFirstLaunchAsksForTheBrightnessFirst) {
  // Set before the scene loads, so that the new menu finds it when it starts.
  Settings::firstLaunch = true;
  world.LoadScene(kGameFixture);
  Step();
  ASSERT_TRUE(Menu().IsOpen());
  EXPECT_EQ(Menu().Page(), "brightness");
  EXPECT_TRUE(Object("PauseCanvas/PauseMenu/Panel/Frame/Calibration").Active());
  EXPECT_EQ(Menu().Entries(), (std::vector<std::string>{"Brightness", "Done"}));
  Menu().StepEntry(0, 1);
  EXPECT_FLOAT_EQ(Settings::brightness, 1.05f);
  Menu().Choose(1);
  EXPECT_FALSE(Menu().IsOpen());
  // The test does not touch firstLaunch again, so a closed menu here shows that Done has cleared
  // it.
  world.LoadScene(kGameFixture);
  Step();
  EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(PauseMenuTest, LosingTheFocusPausesAndMutesAndRegainingItDoesNotResume) {
  Platform::windowFocused = false;
  Step();
  EXPECT_TRUE(Menu().IsOpen());
  EXPECT_TRUE(world.Get<AudioSystem>().Muted());
  Platform::windowFocused = true;
  // A whole second leaves time for an unwanted resume to show. The mute ends with the focus's
  // return, while the pause waits for the player.
  Seconds(1);
  EXPECT_TRUE(Menu().IsOpen());
  EXPECT_FALSE(world.Get<AudioSystem>().Muted());
  EXPECT_FLOAT_EQ(world.clock().scale, 0);
}

TEST_F(PauseMenuTest, ACapturedPointerIsLetGoWhileTheMenuIsOpen) {
  Settings::Change("mouseLook", "captured");
  Step();
  // The capture is checked first, since the release below proves something only if the pointer was
  // held before.
  EXPECT_TRUE(Platform::pointerCaptured);
  EXPECT_TRUE(Object("Canvas/Crosshair").Active()) << "taps aim through the crosshair";
  EXPECT_FALSE(Object("Canvas/TouchArea").Active());
  Menu().Open();
  Step();
  EXPECT_FALSE(Platform::pointerCaptured);
}

TEST_F(PauseMenuTest, CaptionsNameTheSoundsThatPlayAndWhereTheyComeFrom) {
  // Steps that loop behind the player, and a scream ahead that plays once.
  const auto source = [this](const char* name, Vec3 offset, const char* caption, bool loop) {
    SceneObject& holder = world.CreateObject(name);
    // The offset is in the player's own space and turned with the player: a z of -4 is behind and
    // 5 is ahead, whichever way the player faces.
    holder.transform().SetPosition(Object("Player").transform().Position() +
                                   Object("Player").transform().Rotation() * offset);
    AudioSource* sound = holder.AddComponent<AudioSource>();
    // Builds a one-second clip from a recipe, so no sound file is needed. NoObjects suffices
    // because the recipe refers to no scene object.
    sound->clip = FieldTraits<SoundClipPtr>::FromJson(Json::parse(R"({"recipe": "drone", "length": 1})"), NoObjects());
    sound->caption = caption;
    sound->spatial = true;
    sound->loop = loop;
    return sound;
  };
  AudioSource* steps = source("Steps", {0, 1.6f, -4}, "Footsteps", true);
  AudioSource* scream = source("Scream", {0, 1.6f, 5}, "A scream", false);
  const auto shown = [this] { return Object("PauseCanvas/Captions/Lines").Get<Text>()->text; };
  steps->Play();
  Step();
  EXPECT_EQ(shown(), "") << "captions are off by default";
  Settings::Change("captions", true);
  // Started only now, so that the scream's single second falls in the time when captions are on.
  scream->Play();
  Step();
  EXPECT_EQ(shown(), "Footsteps (behind)\nA scream (ahead)");
  EXPECT_TRUE(Object("PauseCanvas/Captions").Get<UIImage>()->Enabled());
  // Longer than the one-second clip: the sound that plays once has ended, while the looping one
  // has started over.
  Seconds(1.2f);
  EXPECT_EQ(shown(), "Footsteps (behind)") << "the scream is over, the looping steps go on";
  steps->Stop();
  Step();
  EXPECT_EQ(shown(), "");
  // The backing image goes with the last line, so no empty box stays on the screen.
  EXPECT_FALSE(Object("PauseCanvas/Captions").Get<UIImage>()->Enabled());
}

TEST_F(PauseMenuTest, AHauntingsStepsAreCaptionedWithWhereTheyComeFrom) {
  // The shipped haunting, let out four metres behind the player as a full fear sends one.
  SceneObject& ghost = world.Copy(loader.Template(world, "haunting"));
  Step();
  const Transform& player = Object("Player").transform();
  // Placed before it is activated, so that it is never active at the template's own position.
  ghost.transform().SetPosition(player.Position() + player.Rotation() * Vec3(0, 0, -4));
  ghost.Activate(true);
  ghost.Get<Haunting>()->StartHaunt({});
  Settings::Change("captions", true);
  // Past the delay before the footsteps, yet early enough that the chord still sounds, so both
  // lines show. The chord's line names no direction.
  Seconds(Haunting::kFootstepsDelay + 0.2f);
  EXPECT_EQ(Object("PauseCanvas/Captions/Lines").Get<Text>()->text,
            "A sudden, dissonant chord\nFootsteps (behind)")
      << "the stinger of its sending, then its steps";
}

}  // namespace
}  // namespace gloam::game
