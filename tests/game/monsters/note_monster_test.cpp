// The note monster: a hunt from its first frame, one strike with the jump scare, no burning.
#include "game/monsters/MonsterNoteKill.h"

#include "game/movement/PlayerController.h"
#include "tests/game/monsters/monster_fixture.h"
#include "tests/support/math_expect.h"

namespace gloam::game {
namespace {

using gloam::testing::ExpectNear;

// Starts without a monster: it hunts from its first frame, so each test calls Release when it is
// ready. No burnable sphere is asked for, so the beam has nothing to burn.
class NoteMonsterTest : public testing::MonsterTest {
 protected:
  // Set loose behind the player, 10 m away.
  void Release(Vec3 at = {6, 0, -8}) {
    monster = &Monster<MonsterNoteKill>("NoteMonster", at);
    Step();
  }
  bool PlayerAlive() { return Object("Player").Get<PlayerController>() != nullptr; }
  Vec3 PlayerAt() { return Object("Player").transform().Position(); }
  Ref<MonsterNoteKill> monster;
};

TEST_F(NoteMonsterTest, ItHuntsFromItsFirstFrameAndStrikesOnceWithTheJumpScare) {
  Release();
  EXPECT_EQ(monster->target.get(), &Object("Player"));
  Step();
  ExpectNear(monster->navAgent->Destination(), PlayerAt());
  // Switched on before the strike, so that the focus found off below is the strike's doing.
  Focus(true);
  monster->OnEnter(*Object("Floor").Get<Collider>());
  EXPECT_TRUE(monster->isActive) << "anything not tagged Player is ignored";

  monster->OnEnter(PlayerCollider());
  EXPECT_FALSE(monster->isActive);
  EXPECT_FALSE(monster->target);
  ExpectNear(monster->navAgent->Destination(), monster->transform().Position());
  const Vec3 toPlayer = PlayerAt() - monster->transform().Position();
  // A dot product above 0.9999 means less than about 0.8 degrees off the player.
  EXPECT_GT(glm::dot(monster->transform().Forward(), glm::normalize(toPlayer)), 0.9999f)
      << "it faces the player at once";
  EXPECT_TRUE(monster->animator->GetBool("attack"));
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_FALSE(PlayerController::canLook);
  EXPECT_FALSE(Bar().isFocus);
  Seconds(0.2f);
  EXPECT_FALSE(monster->animator->GetBool("attack"));
  // 0.65 s after the strike the player still lives; 0.1 s more passes the death at 0.7 s.
  Seconds(0.45f);
  EXPECT_TRUE(PlayerAlive());
  Seconds(0.1f);
  EXPECT_FALSE(PlayerAlive()) << "dead 0.7 s after the strike";
  monster->OnEnter(PlayerCollider());
  // Checks the schedule itself, since a player who is already dead would not show a second kill.
  EXPECT_FALSE(ThePlayer().IsScheduled("KillInternal")) << "a second contact strikes no more";
  Seconds(2.5f);
  EXPECT_TRUE(Object("Canvas/DeadImage").Active());
}

TEST_F(NoteMonsterTest, TheFocusedBeamNeitherBurnsNorStopsIt) {
  const Vec3 inBeam = Beam().Position() + Beam().Forward() * 6.0f;
  Release({inBeam.x, 0, inBeam.z});
  Focus(true);
  // Runs until the catch, with a limit of 900 frames so that a monster stopped by the beam fails
  // the test instead of hanging it.
  for (int frame = 0; frame < 15 * 60 && PlayerAlive(); ++frame) Step();
  EXPECT_FALSE(PlayerAlive()) << "it walked up through the beam and caught the player";
  EXPECT_FALSE(world.log().Contains("Burning"));
  EXPECT_FALSE(monster->isActive);
}

}  // namespace
}  // namespace gloam::game
