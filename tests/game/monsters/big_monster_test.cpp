// The big monster's event: the walk to the door, the strike, the hunt, the catch and the
// drive-off by the focused beam.
#include "engine/reflect/field_traits.h"
#include "game/monsters/BigMonsterController.h"

#include "engine/render/camera.h"
#include "game/monsters/MonsterActivate.h"
#include "game/movement/PlayerController.h"
#include "tests/game/monsters/monster_fixture.h"
#include "tests/support/math_expect.h"

namespace gloam::game {
namespace {

using gloam::testing::ExpectNear;

// One monster and the marker whose activation starts its event. Nothing runs until Start, so the
// times in the tests count from there.
class BigMonsterTest : public testing::MonsterTest {
 protected:
  // The monster stands 12 m from the player; its marker (the door) 4 m nearer, inactive.
  void SetUp() override {
    MonsterTest::SetUp();
    PlaceMonster({8, 0, -8}, {8, 0, -4});
  }
  // The marker is switched off before MonsterActivate is added and gets its monster before Start
  // switches it on, so the event cannot begin without one. The `true` asks for the burnable sphere
  // that the beam can hit.
  void PlaceMonster(Vec3 at, Vec3 door) {
    monster = &Monster<BigMonsterController>("BigMonster", at, true);
    marker = &world.CreateObject("Marker");
    marker->transform().SetPosition(door);
    marker->Activate(false);
    marker->AddComponent<MonsterActivate>()->monsterController = monster;
  }
  void Start() {
    marker->Activate(true);
    Step();
  }
  bool Attacking() { return monster->animationController->GetBool("attack"); }
  // A kill takes the PlayerController off the player object, so the missing component is the sign
  // of death.
  bool PlayerAlive() { return Object("Player").Get<PlayerController>() != nullptr; }
  // Null is the expected answer once the monster is driven off; tests use it to tell when that has
  // happened.
  Collider* Burnable() { return monster->object().FindBelow<SphereCollider>(true); }

  Ref<BigMonsterController> monster;
  SceneObject* marker = nullptr;
};

TEST_F(BigMonsterTest, ItWalksToTheDoorStrikesItAndThenHuntsThePlayer) {
  BatteryBar::hasControl = false;  // as a scripted scene before it might have left it
  EXPECT_FALSE(BigMonsterController::instance);
  Start();
  EXPECT_EQ(BigMonsterController::instance, monster);
  ExpectNear(monster->navAgent->Destination(), marker->transform().Position());
  // With the frame in Start this is about 1.92 s into the event, just short of the strike at 2 s.
  // The later waits lead to about 2.08 s and 3.08 s, each just past its mark.
  Seconds(1.9f);
  EXPECT_FALSE(Attacking());
  // It started 4 m from the marker, so less than that means it has walked.
  EXPECT_LT(glm::distance(monster->transform().Position(), marker->transform().Position()), 4.0f);
  // Contacts are made by calling OnEnter directly, so the tests do not depend on the monster
  // physically reaching the player.
  monster->OnEnter(PlayerCollider());
  Step();
  EXPECT_TRUE(PlayerAlive()) << "no kill during the approach";
  EXPECT_FALSE(world.log().Contains("MonsterCatch"));
  Seconds(0.15f);
  EXPECT_TRUE(Attacking()) << "the strike at 2 s";
  EXPECT_FALSE(monster->isChasing);
  Seconds(1);
  EXPECT_FALSE(Attacking());
  EXPECT_TRUE(monster->isChasing) << "the hunt from 3 s";
  EXPECT_TRUE(BatteryBar::hasControl);
  // The hunt aims at the viewing camera, not at the player object's own position.
  ExpectNear(monster->navAgent->Destination(), Camera::Viewer()->transform().Position());
}

TEST_F(BigMonsterTest, ACatchKillsThePlayerOnceAndOnlyThePlayer) {
  Start();
  Seconds(3.1f);
  ASSERT_TRUE(monster->isChasing);
  monster->OnEnter(*Object("Floor").Get<Collider>());
  EXPECT_TRUE(monster->isChasing) << "anything not tagged Player is ignored";

  monster->OnEnter(PlayerCollider());
  EXPECT_EQ(LogCount("MonsterCatch"), 1);
  EXPECT_FALSE(monster->isChasing);
  EXPECT_TRUE(Attacking());
  // Its own position as destination makes the monster stop where it caught the player.
  ExpectNear(monster->navAgent->Destination(), monster->transform().Position());
  Step();
  EXPECT_FALSE(PlayerAlive());
  EXPECT_EQ(ThePlayer().cameraAnimator->GetCurrentState(0).name, "Default")
      << "killed without the death animation";
  Seconds(0.2f);
  EXPECT_FALSE(Attacking());
  monster->OnEnter(PlayerCollider());
  EXPECT_EQ(LogCount("MonsterCatch"), 1) << "a second contact after the catch";
  // One frame, 0.2 s and 2.65 s make about 2.87 s since the catch; the 0.15 s below brings it to
  // about 3.02 s and so past the death screen's 3 s.
  Seconds(2.65f);
  EXPECT_FALSE(Object("Canvas/DeadImage").Active());
  Seconds(0.15f);
  EXPECT_TRUE(Object("Canvas/DeadImage").Active()) << "the death screen 3 s after the catch";
}

TEST_F(BigMonsterTest, TheHuntReachesAPlayerWhoStandsStill) {
  Start();
  // Real contact this time, with no call of OnEnter. The limit of 900 frames, 15 s at 60 a second,
  // ends the loop if the monster never arrives.
  for (int frame = 0; frame < 15 * 60 && PlayerAlive(); ++frame) Step();
  EXPECT_FALSE(PlayerAlive());
  EXPECT_EQ(LogCount("MonsterCatch"), 1);
  EXPECT_GT(world.clock().sceneTime, kFlashLightOn + 3) << "not before the hunt";
}

TEST_F(BigMonsterTest, AMonsterWithoutAnAgentIsLoggedAndItsEventStillRuns) {
  SceneObject& bare = world.CreateObject("Bare");
  Ref<BigMonsterController> lame = bare.AddComponent<BigMonsterController>();
  EXPECT_TRUE(world.log().Contains("Bare: BigMonsterController has no navAgent"));
  // Points the marker at the bare monster, so Start sets off this one and the fixture's own stays
  // out of it.
  marker->Get<MonsterActivate>()->monsterController = lame;
  Start();
  Seconds(3.1f);
  EXPECT_TRUE(lame->isChasing);
  // Forty direct calls stand for forty frames in the beam, more than the thirty that drive a
  // monster off.
  for (int frame = 0; frame < 40; ++frame) lame->Burn();
  EXPECT_FALSE(lame->isChasing) << "driven off all the same";
  Seconds(7.5f);
  EXPECT_FALSE(bare.Active());
}

// The monster stands in the player's beam, 3 m ahead, with its door where it stands, so that it
// waits there through its approach.
class DriveOffTest : public BigMonsterTest {
 protected:
  // Calls MonsterTest's set-up and passes over BigMonsterTest's, which would place a second
  // monster.
  void SetUp() override {
    MonsterTest::SetUp();
    // The point is on the beam, but only its x and z are used, since the monster stands on the
    // floor at height 0.
    const Vec3 inBeam = Beam().Position() + Beam().Forward() * 3.0f;
    PlaceMonster({inBeam.x, 0, inBeam.z}, {inBeam.x, 0, inBeam.z});
    Start();
  }
};

TEST_F(DriveOffTest, HalfASecondOfBeamOverTwoHoldsDrivesItOffAndLocksFocus) {
  Focus(true);
  // At 60 frames a second, 18 frames are 0.3 s and 11 more make 29, or 0.48 s. The 30th completes
  // the half second, so burning has to add up across the pause between the holds.
  Step(18);
  Focus(false);
  EXPECT_EQ(LogCount("Burning"), 18);
  Seconds(0.5f);
  EXPECT_EQ(LogCount("Burning"), 18) << "no burn with focus off";
  Focus(true);
  Step(11);
  ASSERT_NE(Burnable(), nullptr) << "0.48 s is not yet enough";
  Step(2);
  ASSERT_EQ(Burnable(), nullptr) << "driven off in the second hold";
  const double burned = world.clock().time;
  EXPECT_EQ(LogCount("Burning"), 30);
  EXPECT_FALSE(monster->isChasing);
  EXPECT_FLOAT_EQ(monster->navAgent->speed, 2.5f);
  EXPECT_FLOAT_EQ(monster->navAgent->acceleration, 1.5f);
  ExpectNear(monster->navAgent->Destination(), {25, 1, -4});
  EXPECT_FALSE(Bar().isFocus);
  EXPECT_FALSE(BatteryBar::hasControl);
  EXPECT_EQ(ThePlayer().cameraAnimator->GetCurrentState(0).name, "CreepyMonsterSaveAndGetUp");
  EXPECT_TRUE(PlayerController::canMove) << "burning takes no movement away";

  // Called directly because the Focus helper asserts that the focus changes, and here it must not.
  Bar().OnFocusClick();
  EXPECT_FALSE(Bar().isFocus) << "focus stays locked";
  Seconds(3.5f);
  EXPECT_FALSE(monster->isChasing) << "burned in its approach, it does not hunt from 3 s on";
  PlayerController::canMove = false;  // something else took control meanwhile
  PlayerController::canLook = false;
  // Measured from the burn, so the waits before do not matter. Each loop stops about 0.05 s before
  // a deadline and six frames, 0.1 s, carry the clock over it: 7 s for the monster's end, 7.5 s
  // for the return of control.
  auto since = [&] { return world.clock().time - burned; };
  while (since() < 6.95) Step();
  EXPECT_TRUE(monster->object().Active());
  Step(6);
  EXPECT_FALSE(monster->object().Active()) << "gone 7 s after the burn";
  while (since() < 7.45) Step();
  EXPECT_FALSE(BatteryBar::hasControl);
  Step(6);
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_TRUE(PlayerController::canLook);
  EXPECT_TRUE(BatteryBar::hasControl);
  EXPECT_EQ(LogCount("Burning"), 30) << "the beam finds the monster no more";
  EXPECT_FALSE(world.log().Contains("no bool parameter")) << "a controller without the burn's bools";
}

// A controller that offers "burning" and "dead" hears the beam on the monster, for as long as it
// lasts, and the drive-off.
TEST_F(DriveOffTest, TheAnimatorHearsTheBeamAndTheDriveOff) {
  // Replaces the fixture's controller, which has just "attack" and "speed".
  monster->animationController->SetController(AnimatorControllerRef::Inline(Json::parse(
      R"({"parameters": {"attack": false, "speed": 0.0, "burning": false, "dead": false},
          "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})")));
  auto flag = [&](const char* name) { return monster->animationController->GetBool(name); };
  Focus(true);
  // Three frames are far from the thirty needed, so the monster hears the beam without being
  // driven off yet.
  Step(3);
  EXPECT_TRUE(flag("burning"));
  EXPECT_FALSE(flag("dead"));
  Focus(false);
  Step(3);
  EXPECT_FALSE(flag("burning")) << "the beam went off it";
  Focus(true);
  Step(40);
  ASSERT_EQ(Burnable(), nullptr);
  EXPECT_TRUE(flag("dead"));
  Step(3);
  EXPECT_FALSE(flag("burning")) << "the beam finds it no more";
}

// The shipped house: the point a driven-off monster runs to lies on the ground floor's navmesh,
// and its way there from the study upstairs, where it waits, is whole.
class BigMonsterInTheHouseTest : public testing::GameSceneTest {
 protected:
  // Loads the shipped scene with its own navmesh instead of the tests' small one.
  const char* FirstScene() const override { return "gameScene"; }
};

TEST_F(BigMonsterInTheHouseTest, TheRunOffPointLiesOnTheGroundFloorsNavmesh) {
  Step();
  const NavPath path = world.Get<NavSystem>().FindPath(
      Object("BigMonster").transform().Position(), BigMonsterController::kRunOffPoint);
  // Complete means that the way reaches its goal; a partial path would end at the nearest point it
  // could get to.
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_FALSE(path.corners.empty());
  const Vec3 end = path.corners.back();
  EXPECT_NEAR(end.x, BigMonsterController::kRunOffPoint.x, 0.05f);
  EXPECT_NEAR(end.z, BigMonsterController::kRunOffPoint.z, 0.05f);
  // Compared with the floor's height and not with the run-off point's own y, because the path ends
  // on the mesh.
  EXPECT_NEAR(end.y, 0, 0.4f) << "the ground floor, neither the cellar nor upstairs";
}

}  // namespace
}  // namespace gloam::game
