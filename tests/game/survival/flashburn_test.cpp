// The focused beam: what it reaches, what it burns and where it shows the burn effect.
#include "game/survival/Flashburn.h"

#include <gtest/gtest.h>

#include "engine/physics.h"
#include "game/monsters/BigMonsterController.h"

namespace gloam::game {
namespace {

// A light at the origin shining along +z, a wall across the beam at z = 5 and a burnable sphere
// of the big monster, whose event has started.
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
    light = &world.CreateObject("Light");
    burn = light->AddComponent<Flashburn>();
    burn->burnEffect = effectTemplate;
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kDt);
  }
  // The monster's sphere with its near surface `ahead` metres down the beam, `aside` off it.
  void PlaceTarget(float ahead, float aside = 0) {
    monster->transform().SetPosition({aside, 0, ahead + kRadius});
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
};

TEST_F(FlashburnTest, TheFirstFrameMakesAnInactiveCopyOfTheEffect) {
  ASSERT_TRUE(burn->burnEffect);
  EXPECT_NE(burn->burnEffect.get(), effectTemplate);
  EXPECT_EQ(burn->burnEffect->Name(), "BurnEffect");
  EXPECT_FALSE(burn->burnEffect->ActiveSelf());
  EXPECT_TRUE(effectTemplate->ActiveSelf());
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
  burn->burnEffect->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(monster->burnTime, 0.5f);
  EXPECT_FALSE(burn->burnEffect->ActiveSelf()) << "focus off hides the effect";
  EXPECT_FALSE(world.log().Contains("Burning"));

  light->SetActive(false);  // the battery ran empty
  burn->isFocused = true;
  Step(5);
  EXPECT_FLOAT_EQ(monster->burnTime, 0.5f);
  light->SetActive(true);
  Step();
  EXPECT_LT(monster->burnTime, 0.5f);
  EXPECT_TRUE(world.log().Contains("Burning"));
}

TEST_F(FlashburnTest, TheMonsterBurnsOnlyOnceItsEventHasStarted) {
  BigMonsterController::instance = {};
  PlaceTarget(3);
  EXPECT_FALSE(BurnsInAFrame());
}

}  // namespace
}  // namespace gloam::game
