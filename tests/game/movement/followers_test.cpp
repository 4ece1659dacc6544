/*
 * Checks objects that take their pose or light from another one: a follower that eases towards its
 * target, a light that mirrors a flashlight, and a blink object that turns with the camera. The
 * fixture holds one World with a camera as target and a follower bound to it. The tests change the
 * source, run frames by hand and read the result, so the frame times passed in decide how far a
 * follower gets.
 */
#include "game/movement/BlinkEffect.h"
#include "game/movement/FollowCamera.h"
#include "game/movement/PickupLight.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

class Followers : public ::testing::Test {
 protected:
  void SetUp() override {
    target.AddComponent<Camera>()->main = true;
    follower.AddComponent<FollowCamera>()->target = &target;
  }
  World world;
  // Both references are bound by calls on world, so world must stay declared above them: members
  // are initialised in declaration order.
  SceneObject& target = world.CreateObject("Camera");
  SceneObject& follower = world.CreateObject("Follower");
};

TEST_F(Followers, CloseASixthOfTheGapAtSixtyFramesAndSnapWhenSlow) {
  target.transform().SetPosition({6, 0, 0});
  world.Frame(1.0f / 60);  // first frame
  world.Frame(1.0f / 60);
  // Each frame leaves 5/6 of the gap: 6 shrinks to 5, then to 4.17, which puts the follower at
  // 1.83.
  EXPECT_NEAR(follower.transform().Position().x, 6 - 6 * (5.0f / 6) * (5.0f / 6), 1e-4f);
  // 0.1 s is six frames of 1/60 s, so the share closed grows from a sixth to the whole gap.
  world.Frame(0.1f);
  EXPECT_NEAR(follower.transform().Position().x, 6, 1e-5f);
}

TEST_F(Followers, StandStillAtFrameTimeZero) {
  world.Frame(1.0f / 60);
  target.transform().SetPosition({3, 1, 0});
  target.transform().SetEulerAngles({0, 90, 0});
  world.clock().scale = 0;
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
  EXPECT_EQ(follower.transform().Position(), Vec3(0, 0, 0));
  EXPECT_NEAR(follower.transform().EulerAngles().y, 0, 1e-4f);
}

TEST_F(Followers, FollowASuddenTurnOverSeveralFramesWithoutOvershoot) {
  world.Frame(1.0f / 60);
  target.transform().SetEulerAngles({0, 90, 0});
  float previous = 0;
  for (int i = 0; i < 120; ++i) {
    world.Frame(1.0f / 60);
    const float yaw = follower.transform().EulerAngles().y;
    EXPECT_GE(yaw, previous - 1e-4f);
    EXPECT_LE(yaw, 90 + 1e-3f);
    previous = yaw;
  }
  EXPECT_NEAR(previous, 90, 0.5f);
  EXPECT_GT(previous, 80);
}

TEST_F(Followers, ThePickupLightMirrorsTheFlashlightInTheSameFrame) {
  SceneObject& flash = world.CreateObject("Flashlight");
  auto* flashLight = flash.AddComponent<Light>();
  flashLight->intensity = 3;
  flashLight->range = 12;
  flashLight->coneAngle = 40;
  flashLight->color = {1, 0.9f, 0.8f, 1};
  SceneObject& mirror = world.CreateObject("Mirror");
  auto* own = mirror.AddComponent<Light>();
  world.BeginBatch();
  auto* pickup = mirror.AddComponent<PickupLight>();
  pickup->flashLight = flashLight;
  pickup->target = &target;
  world.EndBatch();
  ASSERT_EQ(pickup->light.get(), own);

  world.Frame(1.0f / 60);
  EXPECT_TRUE(own->Enabled());
  EXPECT_EQ(own->intensity, 3);
  EXPECT_EQ(own->range, 12);
  EXPECT_EQ(own->coneAngle, 40);
  EXPECT_EQ(own->color, flashLight->color);
  flash.Activate(false);
  world.Frame(1.0f / 60);
  EXPECT_FALSE(own->Enabled());
  flash.Activate(true);
  // The object is active again but its Light is disabled, with no frame in between: either switch
  // alone must keep the mirror dark.
  flashLight->SetEnabled(false);
  world.Frame(1.0f / 60);
  EXPECT_FALSE(own->Enabled());
  flashLight->SetEnabled(true);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(own->Enabled());
}

TEST_F(Followers, TheBlinkObjectPointsItsUpAxisAlongTheView) {
  target.transform().SetEulerAngles({20, 45, 0});
  SceneObject& blink = world.CreateObject("Blink");
  blink.AddComponent<BlinkEffect>();
  world.Frame(1.0f / 60);
  const Vec3 view = target.transform().Forward();
  const Vec3 up = blink.transform().Up();
  EXPECT_NEAR(glm::dot(up, view), 1, 1e-5f);
  // Up along the view still leaves the roll free; this second axis fixes it.
  EXPECT_NEAR(glm::dot(blink.transform().Forward(), -target.transform().Up()), 1, 1e-5f);
}

}  // namespace
}  // namespace gloam::game
