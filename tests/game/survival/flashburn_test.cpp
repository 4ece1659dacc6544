// The focused beam: what it reaches, what it burns and where it shows the burn effect.
#include "game/survival/Flashburn.h"

#include <gtest/gtest.h>

#include "engine/physics.h"
#include "game/monsters/BigMonsterController.h"
#include "game/survival/Haunting.h"
#include "tests/support/math_expect.h"

namespace gloam::game {
namespace {

// A light at the origin shining along +z, a wall across the beam at z = 5, a burnable sphere of
// the big monster, whose event has started, and a sent haunting, out of the beam.
class FlashburnTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  static constexpr float kRadius = 0.5f;

  FlashburnTest() {
    world.ResetScene("Beam");
    effectTemplate = &world.CreateObject("BurnEffect");
    SceneObject& wall = world.CreateObject("Wall");
    wall.transform().SetPosition({0, 0, 5});
    wall.AddComponent<BoxCollider>()->SetSize({4, 4, 0.2f});
    monster = world.CreateObject("Monster").AddComponent<BigMonsterController>();
    SceneObject& glow = world.CreateObject("Glow", &monster->object());
    glow.SetLayer(layers::kHaunting);
    glow.AddComponent<SphereCollider>()->SetRadius(kRadius);
    monster->StartEvent();
    SceneObject& ghost = world.CreateObject("Ghost");
    ghost.SetLayer(layers::kHaunting);
    ghost.transform().SetPosition({0, 50, 0});
    ghost.AddComponent<SphereCollider>()->SetRadius(kRadius);
    haunting = ghost.AddComponent<Haunting>();  // hides itself
    ghost.Activate(true);
    haunting->StartHaunt({});
    light = &world.CreateObject("Light");
    burn = light->AddComponent<Flashburn>();
    burn->burnEffect = effectTemplate;
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kDt);
  }
  // The monster's sphere with its near surface `ahead` metres down the beam, `aside` off it.
  void PlaceTarget(float ahead, float aside = 0) { Place(monster->object(), ahead, aside); }
  void Place(SceneObject& target, float ahead, float aside = 0) {
    target.transform().SetPosition({aside, 0, ahead + kRadius});
    Step();
  }
  // Whether one frame of focused light burns the monster.
  bool BurnsInAFrame() {
    const float before = monster->burnTime;
    burn->isFocused = true;
    Step();
    burn->isFocused = false;
    return monster->burnTime < before;
  }

  World world;
  SceneObject* effectTemplate = nullptr;
  SceneObject* light = nullptr;
  Flashburn* burn = nullptr;
  BigMonsterController* monster = nullptr;
  Haunting* haunting = nullptr;
};

TEST_F(FlashburnTest, TheFirstFrameMakesAnInactiveCopyOfTheEffect) {
  ASSERT_TRUE(burn->burnEffect);
  EXPECT_NE(burn->burnEffect.get(), effectTemplate);
  EXPECT_EQ(burn->burnEffect->Name(), "BurnEffect");
  EXPECT_FALSE(burn->burnEffect->Active());
  EXPECT_TRUE(effectTemplate->Active());
}

TEST_F(FlashburnTest, TheBeamReachesFortyMetresThroughWallsAndTouchesWithItsEdge) {
  const struct {
    const char* name;
    float ahead, aside;
    bool burns;
  } cases[] = {
      {"behind the wall", 10, 0, true},
      {"40.0 m away", 40.0f, 0, true},
      {"40.2 m away", 40.2f, 0, false},
      {"grazed by the beam's edge", 10, kRadius + 0.09f, true},
      {"just beside the beam", 10, kRadius + 0.12f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceTarget(c.ahead, c.aside);
    EXPECT_EQ(BurnsInAFrame(), c.burns);
  }
}

TEST_F(FlashburnTest, NothingBurnsWithFocusOffOrWithTheLightOut) {
  PlaceTarget(3);
  burn->burnEffect->Activate(true);
  Step();
  EXPECT_FLOAT_EQ(monster->burnTime, 0.5f);
  EXPECT_FALSE(burn->burnEffect->Active()) << "focus off hides the effect";
  EXPECT_FALSE(world.log().Contains("Burning"));

  light->Activate(false);  // the battery ran empty
  burn->isFocused = true;
  Step(5);
  EXPECT_FLOAT_EQ(monster->burnTime, 0.5f);
  light->Activate(true);
  Step();
  EXPECT_LT(monster->burnTime, 0.5f);
  EXPECT_TRUE(world.log().Contains("Burning"));
}

TEST_F(FlashburnTest, AHauntingBurnsWithTheEffectAtTheContactWhichStaysWhileTheMonsterBurns) {
  Place(haunting->object(), 8);
  burn->isFocused = true;
  Step(3);
  EXPECT_NEAR(haunting->burnTime, 3 * kDt, 1e-5f);
  ASSERT_TRUE(burn->burnEffect->Active());
  const Vec3 contact = burn->burnEffect->transform().Position();
  EXPECT_NEAR(contact.z, 8, 0.01f) << "on the near surface of the haunting";
  EXPECT_FLOAT_EQ(monster->burnTime, 0.5f);

  // The beam swings straight over to the monster: the haunting leaves it, the monster is hit.
  haunting->transform().SetPosition({0, 50, 0});
  PlaceTarget(5);
  Step(2);
  EXPECT_LT(monster->burnTime, 0.5f);
  EXPECT_TRUE(burn->burnEffect->Active()) << "the effect stays where it last touched";
  gloam::testing::ExpectNear(burn->burnEffect->transform().Position(), contact);

  monster->transform().SetPosition({0, -50, 0});
  Step(2);
  EXPECT_FALSE(burn->burnEffect->Active()) << "touching nothing hides it";
}

TEST_F(FlashburnTest, TheMonsterBurnsOnlyOnceItsEventHasStarted) {
  BigMonsterController::instance = {};
  PlaceTarget(3);
  EXPECT_FALSE(BurnsInAFrame());
}

}  // namespace
}  // namespace gloam::game
