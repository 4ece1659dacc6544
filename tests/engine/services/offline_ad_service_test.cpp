// The offline ad service: answers arrive later and on the main thread, failures come as the
// settings inject them, and a shown card suspends the World until it times out or is closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/reflect/field_traits.h"
#include "engine/services.h"

namespace gloam {
namespace {

constexpr float kDt = 1 / 50.0f;
// The service accepts this placement for loading and showing; the tests below spell it out as
// "Interstitial_Android" in the lines they expect.
constexpr const char* kPlacement = OfflineAdService::kInterstitialPlacement;

// Everything a listener hears, in order, as short lines.
struct Ear : AdInitListener, AdLoadListener, AdShowListener {
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init"); }
  void OnInitializationFailed(ServiceError e, const std::string& m) override {
    heard.push_back("init failed " + ErrorName(e) + " " + m);
  }
  void Loaded(const std::string& p) override { heard.push_back("loaded " + p); }
  void LoadFailed(const std::string& p, ServiceError e, const std::string& m) override {
    heard.push_back("load failed " + p + " " + ErrorName(e) + " " + m);
  }
  void OnShowFailure(const std::string& p, ServiceError e, const std::string& m) override {
    heard.push_back("show failed " + p + " " + ErrorName(e) + " " + m);
  }
  void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnShowClick(const std::string& p) override { heard.push_back("click " + p); }
  void OnShowComplete(const std::string& p, AdCompletion c) override {
    // Two outcomes are told apart here: Completed reads as "completed", anything else as
    // "skipped".
    heard.push_back(std::string(c == AdCompletion::Completed ? "completed " : "skipped ") + p);
  }
};

// Counts the frames in which the game's hooks run.
class Ticker : public Component {
  GLOAM_CLASS(Ticker)
 public:
  // The tests compare this count before and after a stretch of frames, so a standstill shows that
  // no hook ran in between.
  int frames = 0;
  void OnFrame() override { ++frames; }
};
GLOAM_DESCRIBE(Ticker, Component) {}

class OfflineAdServiceTest : public ::testing::Test {
 protected:
  OfflineAdServiceTest() : ads(world.Get<ServicesSystem>().Ads()) {
    ticker = world.CreateObject("Game").AddComponent<Ticker>();
  }
  // Turns seconds into whole frames, rounded to the nearest: 0.9 s / 0.02 s gives 45. Neither
  // number is exact in binary, so without the added 0.5f the cast could cut 44.99 down to 44 and
  // end one frame early.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.Frame(kDt);
  }
  void Initialize(std::string gameId = ServiceSettings::kDefaultAdGameId) {
    ads.Initialize(gameId, false, ear);
    // The setting is read here, at the call, so a test that changes the start-up time has to do so
    // before calling this. The extra frame carries the clock past the deadline even if the sum of
    // many small steps falls slightly short of it.
    Seconds(ServiceSettings::adInitSeconds + kDt);
  }
  // Initialised, loaded and asked to show; the card is up after one more frame.
  void ShowCard() {
    Initialize();
    ads.Load(kPlacement, ear);
    Seconds(ServiceSettings::adLoadSeconds + kDt);
    ads.Show(kPlacement, ear);
    // Show answers no sooner than the next frame, so one frame has to run before the listener can
    // have heard the start.
    world.Frame(kDt);
    // A fatal failure here returns from this helper alone; the test that called it carries on.
    ASSERT_EQ(ear->heard.back(), std::string("start ") + kPlacement);
  }
  // Feeds one step of scripted input, written as JSON, straight into the input system. The World
  // reacts to it in the frame run afterwards, so callers follow this with world.Frame.
  void Input(const std::string& step) {
    ASSERT_TRUE(ApplyScriptInput(world.Get<InputSystem>(), Json::parse(step)));
  }
  // The card is an ordinary scene object found by its name, so its presence in the World stands
  // for being shown.
  bool CardUp() { return world.Find("Interstitial") != nullptr; }

  // Has to be declared before ads: members are built in the order of their declaration, and the
  // constructor binds ads to a service that lives inside this World.
  World world;
  AdService& ads;
  std::shared_ptr<Ear> ear = std::make_shared<Ear>();
  Ticker* ticker = nullptr;
};

TEST_F(OfflineAdServiceTest, InitialisationAnswersAfterItsSecondsAndOnlyOnce) {
  ServiceSettings::adInitSeconds = 1;
  ads.Initialize("house", false, ear);
  ads.Initialize("house", false, ear);  // a second call while under way is ignored
  // 45 frames into a start-up of 50, neither an answer nor the state may have changed; the 10
  // frames that follow pass the deadline at 1.1 s.
  Seconds(0.9f);
  EXPECT_TRUE(ear->heard.empty());
  EXPECT_FALSE(ads.IsInitialized());
  Seconds(0.2f);
  // Comparing the whole list, not just its last line, is what catches a second "init" from the
  // repeated call.
  EXPECT_EQ(ear->heard, std::vector<std::string>{"init"});
  EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(OfflineAdServiceTest, InjectedFailuresReachTheirListenersWithNameAndMessage) {
  // Pointers to the static settings let one loop inject the same failure at three different
  // stages.
  struct Case {
    const char* stage;
    ServiceError* error;
    std::string* message;
    const char* heard;
  } cases[] = {
      {"init", &ServiceSettings::adInitError, &ServiceSettings::adInitMessage,
       "init failed NetworkError no way out"},
      {"load", &ServiceSettings::adLoadError, &ServiceSettings::adLoadMessage,
       "load failed Interstitial_Android NetworkError no way out"},
      {"show", &ServiceSettings::adShowError, &ServiceSettings::adShowMessage,
       "show failed Interstitial_Android NetworkError no way out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // The World has to be built before the failure is injected, since building it resets the
    // settings. That also clears the failure of the previous round, so the "show" case gets
    // through start-up and loading undisturbed.
    World fresh;  // settings back at their defaults
    AdService& service = fresh.Get<ServicesSystem>().Ads();
    auto listener = std::make_shared<Ear>();
    *c.error = ServiceError::NetworkError;
    *c.message = "no way out";
    service.Initialize("house", false, listener);
    // 40 frames are 0.8 s, and the 20 after Load are 0.4 s; the later stages need these waits to
    // outlast the default start-up and loading times.
    for (int i = 0; i < 40; ++i) fresh.Frame(kDt);
    service.Load(kPlacement, listener);
    for (int i = 0; i < 20; ++i) fresh.Frame(kDt);
    service.Show(kPlacement, listener);
    fresh.Frame(kDt);
    // Looks for the line anywhere in the list, because the later requests are made even after an
    // early failure and add lines of their own.
    EXPECT_THAT(listener->heard, ::testing::Contains(c.heard));
    EXPECT_EQ(fresh.Find("Interstitial"), nullptr) << "nothing is shown";
    EXPECT_FALSE(fresh.Suspended());
  }
}

TEST_F(OfflineAdServiceTest, RequestsOutOfTurnAreRefusedWithAReason) {
  ads.Load(kPlacement, ear);
  Seconds(0.5f);
  // Three refusals follow in the order of a normal session: loading before start-up, showing
  // before loading, and loading a placement that does not exist. The last line heard is compared,
  // as the same listener collects the lines of all three.
  EXPECT_EQ(ear->heard.back(), "load failed Interstitial_Android NotInitialized the ad service is not initialised");
  Initialize();
  ads.Show(kPlacement, ear);
  world.Frame(kDt);
  EXPECT_EQ(ear->heard.back(), "show failed Interstitial_Android NotReady placement \"Interstitial_Android\" is not loaded");
  ads.Load("Banner", ear);
  Seconds(0.5f);
  EXPECT_EQ(ear->heard.back(), "load failed Banner InvalidArgument no placement \"Banner\"");
}

TEST_F(OfflineAdServiceTest, AGameIdentifierThatIsEmptyOrUnprintableFailsInitialisation) {
  for (const char* id : {"", "two words", "tab\there"}) {
    SCOPED_TRACE(id);
    World fresh;
    auto listener = std::make_shared<Ear>();
    fresh.Get<ServicesSystem>().Ads().Initialize(id, false, listener);
    for (int i = 0; i < 40; ++i) fresh.Frame(kDt);
    // Stops here unless exactly one answer came, which also keeps the index below within the list.
    ASSERT_EQ(listener->heard.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test that leaves the rest of the message open.
    EXPECT_EQ(listener->heard[0].rfind("init failed InvalidArgument", 0), 0u);
  }
}

TEST_F(OfflineAdServiceTest, TheCardSuspendsTheGameAndCompletesWhenItsTimeIsUp) {
  ServiceSettings::adCardSeconds = 2;
  // A loop that plays and one the game had paused before the card.
  const auto sound = [this](const char* name) {
    AudioSource* source = world.CreateObject(name).AddComponent<AudioSource>();
    source->clip = ClipLibrary::Load(Json::parse(R"({"recipe": "drone", "length": 1})"));
    // The clip lasts one second, so it has to loop to be still playing after two seconds of card.
    source->loop = true;
    source->Play();
    return source;
  };
  AudioSource* playing = sound("Playing");
  AudioSource* pausedBefore = sound("PausedBefore");
  // Paused by the game itself, so the end of the card can be seen to resume just the sounds that
  // the card had paused.
  pausedBefore->Pause();
  ShowCard();
  EXPECT_TRUE(CardUp());
  EXPECT_TRUE(world.Suspended());
  EXPECT_TRUE(playing->IsPaused()) << "the game's sounds pause under the card";
  // Both baselines are taken with the card already up; the 95 frames that follow must leave them
  // exactly unchanged.
  const int ticks = ticker->frames;
  const double gameTime = world.clock().time;
  Seconds(1.9f);
  EXPECT_EQ(ticker->frames, ticks) << "no hook runs under the card";
  EXPECT_EQ(world.clock().time, gameTime) << "game time stands still";
  EXPECT_TRUE(CardUp());
  // 1.9 s and 0.2 s together pass the card's two seconds, so it closes by itself within these ten
  // frames.
  Seconds(0.2f);
  EXPECT_FALSE(CardUp());
  EXPECT_EQ(ear->heard.back(), std::string("completed ") + kPlacement);
  EXPECT_FALSE(world.Suspended());
  EXPECT_EQ(OfflineAdService::CompletedShows(), 1);
  EXPECT_FALSE(playing->IsPaused()) << "and go on after it";
  EXPECT_TRUE(pausedBefore->IsPaused()) << "what was paused before stays paused";
  world.Frame(kDt);
  EXPECT_GT(ticker->frames, ticks) << "the game goes on";
  // The load was used up by the showing.
  ads.Show(kPlacement, ear);
  // Start-up still holds, but a showing consumes its load, so a second Show without a new Load is
  // refused as not ready.
  world.Frame(kDt);
  EXPECT_EQ(ear->heard.back().rfind("show failed Interstitial_Android NotReady", 0), 0u);
}

struct Close {
  // Becomes part of the test's name in gtest, so it may hold only letters and digits.
  const char* name;
  const char* before;  // input given before the card shows (a device to plug in), or ""
  const char* press;
};

class CardClosing : public OfflineAdServiceTest, public ::testing::WithParamInterface<Close> {};

TEST_P(CardClosing, ClosesTheCardAsSkippedAndTheGameResumesTheFrameAfter) {
  // Tests the first character: an empty string means there is nothing to set up, and it would not
  // parse as JSON.
  if (*GetParam().before) Input(GetParam().before);
  ShowCard();
  world.Frame(kDt);
  // In the tap case the finger has been down since before the card appeared. Holding it does not
  // close the card; lifting it does.
  EXPECT_TRUE(CardUp());
  Input(GetParam().press);
  // Closing takes two frames: in the first the card goes while the World stays suspended, in the
  // second the World resumes. If both happened at once, the game could react to the very press
  // that closed the card.
  world.Frame(kDt);
  EXPECT_FALSE(CardUp()) << "the card goes in the frame of the press";
  EXPECT_TRUE(world.Suspended()) << "but the press stays away from the game";
  world.Frame(kDt);
  EXPECT_FALSE(world.Suspended());
  EXPECT_EQ(ear->heard.back(), std::string("skipped ") + kPlacement);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CardClosing,
    ::testing::Values(
        Close{"tap", R"({"touch": {"id": 1, "phase": "began", "position": [50, 50]}})",
              R"({"touch": {"id": 1, "phase": "ended", "position": [50, 50]}})"},
        Close{"click", "", R"({"mouse": {"position": [10, 10], "left": true}})"},
        Close{"key", "", R"({"keyboard": {"space": true}})"},
        Close{"button", R"({"gamepad": {"id": 0, "connect": true}})",
              R"({"gamepad": {"id": 0, "buttons": {"buttonEast": true}}})"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(OfflineAdServiceTest, AListenerThatWentHearsNothingAndNothingBreaks) {
  ShowCard();
  // Gives up the fixture's listener while the card is up. The card's time must still run out,
  // remove it and resume the World, with no listener needed for that.
  ear.reset();
  Seconds(ServiceSettings::adCardSeconds + 0.1f);
  EXPECT_FALSE(world.Suspended());
  EXPECT_FALSE(CardUp());
}

TEST_F(OfflineAdServiceTest, InTestModeTheCardSaysSo) {
  // Called directly because the fixture's Initialize passes false for test mode.
  ads.Initialize("house", true, ear);
  Seconds(ServiceSettings::adInitSeconds + kDt);
  ads.Load(kPlacement, ear);
  Seconds(ServiceSettings::adLoadSeconds + kDt);
  ads.Show(kPlacement, ear);
  world.Frame(kDt);
  EXPECT_NE(world.Find("Interstitial/TestMark"), nullptr);
}

}  // namespace
}  // namespace gloam
