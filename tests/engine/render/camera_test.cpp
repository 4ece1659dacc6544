#include "engine/render.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screen() = {200, 100};
    SceneObject& o = world.CreateObject("Eye");
    o.SetTag("MainCamera");
    o.transform().SetLocalPosition({1, 2, 3});
    o.transform().SetLocalEulerAngles({0, 90, 0});
    camera = o.AddComponent<Camera>();
    camera->fieldOfView = 90;
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, TheScreenCentreLooksAlongTheViewFromTheNearPlane) {
  const Ray ray = camera->ScreenPointToRay({100, 50});
  EXPECT_NEAR(ray.direction.x, 1, 1e-5f);
  EXPECT_NEAR(ray.origin.x, 1 + camera->nearClip, 1e-5f);
  // The top edge of a 90° view is 45° up; the right edge at aspect 2 reaches twice as far.
  const Ray top = camera->ScreenPointToRay({100, 100});
  EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-5f);
  const Ray right = camera->ScreenPointToRay({200, 50});
  EXPECT_NEAR(right.direction.z, -2 / std::sqrt(5.0f), 1e-5f);  // facing +X, right is -Z
}

TEST_F(CameraTest, WorldPointsMapToTheViewportAndBack) {
  const Vec3 point = camera->ScreenPointToRay({30, 80}).At(7);
  const Vec3 viewport = camera->WorldToViewportPoint(point);
  const Vec3 screen = camera->ViewportToScreenPoint(viewport);
  EXPECT_NEAR(screen.x, 30, 1e-3f);
  EXPECT_NEAR(screen.y, 80, 1e-3f);
  EXPECT_LT(camera->WorldToViewportPoint({-5, 2, 3}).z, 0);  // behind the camera
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  camera->SetEnabled(true);
  camera->object().SetTag("Untagged");
  EXPECT_EQ(Camera::Main(), nullptr);
  camera->object().SetTag("MainCamera");

  // Of several, the first in the scene's tree, whatever order they were made in.
  SceneObject& rig = world.CreateObject("Rig");
  SceneObject& later = world.CreateObject("Later");
  later.SetTag("MainCamera");
  Camera* second = later.AddComponent<Camera>();
  SceneObject& inner = world.CreateObject("Inner");
  inner.SetParent(&rig);
  inner.SetTag("MainCamera");
  Camera* first = inner.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  camera->object().SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  world.Remove(rig);
  world.Frame(0.02f);
  EXPECT_EQ(Camera::Main(), second);
}

TEST_F(CameraTest, TheMainCameraPublishesTheListenerEveryFrameAndOthersDoNot) {
  SceneObject& other = world.CreateObject("Other");
  other.transform().SetLocalPosition({9, 9, 9});
  other.AddComponent<Camera>();
  world.Frame(0.02f);
  EXPECT_TRUE(world.listener().published);
  EXPECT_NEAR(world.listener().position.z, 3, 1e-5f);
  EXPECT_NEAR(EulerFromQuat(world.listener().rotation).y, 90, 1e-3f);
  camera->transform().SetLocalPosition({4, 5, 6});
  world.Frame(0.02f);
  EXPECT_NEAR(world.listener().position.x, 4, 1e-5f) << "the pose follows the camera";
  camera->object().SetTag("Untagged");
  world.Frame(0.02f);
  EXPECT_NEAR(world.listener().position.x, 4, 1e-5f) << "an untagged camera keeps quiet";
}

}  // namespace
}  // namespace gloam
