#include "engine/nav.h"
#include "game/movement/PlayerController.h"
#include "game/survival/FearEvent.h"
#include "game/survival/Haunting.h"
#include "tests/game/flow/game_scene_fixture.h"

#include <cmath>

namespace gloam::game {
namespace {

using testing::GameSceneTest;

// The haunt fixture: a floor with a screen wall (z = -6, x from -10 to 10), a platform whose top
// is at y = 3 reached by a ramp, a fenced-off island (z 19 to 25) no path leads to, a trigger
// volume between the player and (8, 0, 6) that hides nothing, the player at
// the origin and two hauntings: "Below" behind the screen at (-8, 0, -10), "Above" on the
// platform at (10, 3, -10).
class HauntingTest : public GameSceneTest {
 protected:
  const char* FirstScene() const override { return GLOAM_SOURCE_DIR "/tests/game/data/haunt_fixture.json"; }

  void SetUp() override {
    GameSceneTest::SetUp();
    Seconds(kFlashLightOn + 0.2f);  // the player is in control
  }
  FearEvent& Fear() { return *FearEvent::instance; }
  SceneObject& Ghost(std::string_view name) { return Object(name); }
  Haunting& Haunt(std::string_view name) { return *Ghost(name).Get<Haunting>(); }
  SceneObject& PlayerObject() { return Object("Player"); }
  void PutPlayer(const Vec3& at) { PlayerObject().transform().SetPosition(at); }
  // Sends `name` as the fear event would, with it as the only haunting on the list.
  bool SendOnly(std::string_view name) {
    Fear().haunts = {&Ghost(name)};
    return Fear().DoEvent();
  }
  bool PlayerAlive() { return PlayerObject().Get<PlayerController>() != nullptr; }
};

TEST_F(HauntingTest, FearEventSendsOnlyAHauntingOnTheFloorOutOfSightReachableAtMiddleDistance) {
  struct Case {
    const char* name;
    const char* ghost;
    Vec3 at;
    Vec3 player;
    bool sent;
  } cases[] = {
      {"behind the screen", "Below", {-8, 0, -10}, {0, 0, 0}, true},
      {"in plain sight through a trigger volume", "Below", {8, 0, 6}, {0, 0, 0}, false},
      {"3.0 above, on the platform", "Above", {10, 3, -10}, {0, 0, 0}, true},
      {"3.01 above", "Above", {10, 3.01f, -10}, {0, 0, 0}, false},
      {"behind the fence, no path", "Below", {0, 0, 22}, {0, 0, 12}, false},
      {"exactly 5 away", "Below", {-8, 0, -10}, {-8, 0, -5}, false},
      {"just over 5 away", "Below", {-8, 0, -10}, {-8, 0, -4.99f}, true},
      {"exactly 30 away", "Below", {-12, 0, -12}, {12, 0, 6}, false},
      {"just under 30 away", "Below", {-12, 0, -12}, {11.99f, 0, 6}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& ghost = Ghost(c.ghost);
    ghost.Activate(false);
    ghost.transform().SetPosition(c.at);
    PutPlayer(c.player);
    Fear().triggered = false;
    EXPECT_EQ(SendOnly(c.ghost), c.sent);
    EXPECT_EQ(ghost.Active(), c.sent);
    EXPECT_EQ(Fear().triggered, c.sent);
    EXPECT_EQ(ghost.transform().Position(), c.at) << "the path test moved it";
    if (c.sent) {
      EXPECT_TRUE(Haunt(c.ghost).isActive);
      EXPECT_EQ(Haunt(c.ghost).target.get(), &PlayerObject());
      EXPECT_EQ(Haunt(c.ghost).fearEvent.get(), &Fear());
    }
  }
}

TEST_F(HauntingTest, CandidatesAreChosenWithEqualChances) {
  int below = 0;
  constexpr int kRuns = 400;
  for (int run = 0; run < kRuns; ++run) {
    Fear().haunts = {&Ghost("Below"), &Ghost("Above")};
    ASSERT_TRUE(Fear().DoEvent());
    below += Ghost("Below").Active() ? 1 : 0;
    EXPECT_NE(Ghost("Below").Active(), Ghost("Above").Active()) << "one, and only one";
    Ghost("Below").Activate(false);
    Ghost("Above").Activate(false);
  }
  EXPECT_GT(below, kRuns * 0.42);
  EXPECT_LT(below, kRuns * 0.58);
}

// A haunting already out is woken and put back to sleep by the path test of a later full-fear
// step: it is left hidden where it stands unless chosen, and the chosen one is re-armed there.
TEST_F(HauntingTest, HauntingAlreadyOutIsLeftHiddenOrReArmedWhereItStands) {
  ASSERT_TRUE(SendOnly("Below"));
  Seconds(1);
  const Vec3 out = Ghost("Below").transform().Position();
  ASSERT_GT(glm::distance(out, Haunt("Below").startPos), 1.0f) << "it should be walking";

  // The player 4.5 m off with the screen between: the floor, sight and path tests pass, the
  // distance test does not.
  PutPlayer(out + Vec3(0, 0, 4.5f));
  Ghost("Screen").transform().SetPosition(out + Vec3(0, 1.5f, 2));
  EXPECT_FALSE(SendOnly("Below"));
  EXPECT_FALSE(Ghost("Below").Active());
  EXPECT_EQ(Ghost("Below").transform().Position(), out);

  PutPlayer({0, 0, 0});
  Ghost("Screen").transform().SetPosition({0, 1.5f, -6});
  Haunt("Below").isActive = false;  // as after an attack
  ASSERT_TRUE(SendOnly("Below"));
  EXPECT_EQ(Ghost("Below").transform().Position(), out);
  EXPECT_TRUE(Haunt("Below").isActive);
}

// Sent from behind the screen, the ghost walks round its end (never through it), its footsteps
// start 1.8 s later at the raised pitch, and its touch is the jump scare: the player dies 0.7 s
// later and the death screen follows 2.5 s after that.
TEST_F(HauntingTest, SentHauntingWalksAroundTheWallAndItsTouchKillsThePlayer) {
  ASSERT_TRUE(SendOnly("Below"));
  Haunting& haunt = Haunt("Below");
  const Transform& ghost = Ghost("Below").transform();
  AudioSource& steps = *haunt.playerFootsteps;
  Seconds(Haunting::kFootstepsDelay - 0.1f);
  EXPECT_NE(steps.clip, haunt.footstepsClip);
  Seconds(0.2f);
  EXPECT_EQ(steps.clip, haunt.footstepsClip);
  EXPECT_EQ(steps.pitch, Haunting::kFootstepsPitch);
  EXPECT_TRUE(steps.loop);
  EXPECT_TRUE(steps.IsPlaying());
  EXPECT_TRUE(haunt.isPlaying) << "walking, so the footsteps are known to play";
  EXPECT_GT(haunt.animator->GetFloat("speed"), 0.5f);

  Vec3 last = ghost.Position();
  int frames = 0;
  while (haunt.isActive && frames++ < 60 * 20) {
    Step();
    const Vec3 p = ghost.Position();
    if ((p.z > -6) != (last.z > -6)) {
      EXPECT_GT(std::abs(p.x), 10.0f) << "crossed the screen";
    }
    last = p;
  }
  ASSERT_FALSE(haunt.isActive) << "never reached the player";
  EXPECT_TRUE(haunt.animator->GetBool("attack"));
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_FALSE(PlayerController::canLook);
  haunt.Burn();
  EXPECT_EQ(haunt.burnTime, 0) << "a haunting that attacked cannot be burned";
  Seconds(0.65f);
  EXPECT_TRUE(PlayerAlive());
  Seconds(0.1f);
  EXPECT_FALSE(PlayerAlive());
  EXPECT_FALSE(Object("DeadImage").Active());
  Seconds(2.5f);
  EXPECT_TRUE(Object("DeadImage").Active());
}

TEST_F(HauntingTest, BurningAddsUpOverExposuresThenTheHauntingDiesAndGoesBackToItsStart) {
  ASSERT_TRUE(SendOnly("Below"));
  Haunting& haunt = Haunt("Below");
  auto burnFor = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
      haunt.Burn();
      Step();
    }
  };
  burnFor(0.6f);
  Seconds(1);
  EXPECT_TRUE(haunt.isActive);
  EXPECT_NEAR(haunt.burnTime, 0.6f, 1e-4f) << "exposure never decays";
  burnFor(0.38f);
  EXPECT_TRUE(haunt.isActive) << "burned before a whole second of light";
  burnFor(0.12f);
  EXPECT_FALSE(haunt.isActive);
  EXPECT_GT(haunt.burnTime, haunt.burnDuration);
  EXPECT_TRUE(haunt.animator->GetBool("dead"));

  // Dying, it cannot attack: the player walks into it and lives.
  PutPlayer(Ghost("Below").transform().Position());
  Seconds(1);
  EXPECT_TRUE(PlayerAlive());
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_TRUE(Ghost("Below").Active());
  Seconds(0.35f);
  EXPECT_FALSE(Ghost("Below").Active());
  EXPECT_EQ(haunt.burnTime, 0);
  EXPECT_EQ(Ghost("Below").transform().Position(), haunt.startPos);
  EXPECT_EQ(haunt.startPos, Vec3(-8, 0, -10));
  EXPECT_FALSE(Fear().triggered);
  // Ready to be sent again, as new.
  PutPlayer({0, 0, 0});
  ASSERT_TRUE(SendOnly("Below"));
  EXPECT_TRUE(haunt.isActive);
  EXPECT_FALSE(haunt.animator->GetBool("dead"));
}

// A haunting without autoAttack stands: its footsteps still start (and play on while it stands),
// and the player's touch only takes its danger away.
TEST_F(HauntingTest, HauntingThatDoesNotChaseStandsAndItsTouchKillsNobody) {
  Haunting& haunt = Haunt("Below");
  haunt.autoAttack = false;
  Ghost("Below").Activate(true);
  haunt.StartHaunt(nullptr);
  Seconds(3);
  EXPECT_EQ(Ghost("Below").transform().Position().x, -8);
  EXPECT_TRUE(haunt.playerFootsteps->IsPlaying());
  EXPECT_FALSE(haunt.isPlaying);
  PutPlayer({-8, 0, -10.2f});
  Seconds(0.5f);
  EXPECT_FALSE(haunt.isActive);
  Seconds(1);
  EXPECT_TRUE(PlayerAlive());
  EXPECT_TRUE(PlayerController::canMove);
}

}  // namespace
}  // namespace gloam::game
