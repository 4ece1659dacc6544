/*
 * Checks a camera's conversions between screen, viewport and world, the choice of the viewing
 * camera, and the listener pose it publishes. The fixture places one main camera at (1, 2, 3),
 * turned 90° to face +X, on a 200 x 100 screen, and the expected numbers follow from that. Tests
 * that depend on per-frame work call World::Frame before they look.
 */
#include "engine/render.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screen() = {200, 100};
    SceneObject& o = world.CreateObject("Eye");
    o.transform().SetLocalPosition({1, 2, 3});
    o.transform().SetLocalEulerAngles({0, 90, 0});
    camera = o.AddComponent<Camera>();
    camera->main = true;
    camera->fieldOfView = 90;
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, TheScreenCentreLooksAlongTheViewFromTheNearPlane) {
  const Ray ray = camera->RayThroughScreen({100, 50});
  EXPECT_NEAR(ray.direction.x, 1, 1e-5f);
  EXPECT_NEAR(ray.origin.x, 1 + camera->nearClip, 1e-5f);
  // The top edge of a 90° view is 45° up; the right edge at aspect 2 reaches twice as far.
  const Ray top = camera->RayThroughScreen({100, 100});
  // Screen y grows upwards, so 100 is the top; the direction there is (√½, √½, 0).
  EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-5f);
  const Ray right = camera->RayThroughScreen({200, 50});
  // Half the height spans tan 45° = 1 and half the width twice that, so the direction is (1, 0,
  // -2) / √5, with z about -0.894.
  EXPECT_NEAR(right.direction.z, -2 / std::sqrt(5.0f), 1e-5f);  // facing +X, right is -Z
}

TEST_F(CameraTest, WorldPointsMapToTheViewportAndBack) {
  // A point 7 units along the ray through (30, 80) must land on that same pixel after the way
  // back.
  const Vec3 point = camera->RayThroughScreen({30, 80}).At(7);
  const Vec3 viewport = camera->WorldToView(point);
  const Vec3 screen = camera->ViewToScreen(viewport);
  EXPECT_NEAR(screen.x, 30, 1e-3f);
  EXPECT_NEAR(screen.y, 80, 1e-3f);
  // Six units behind the eye at x = 1, so the depth comes out negative.
  EXPECT_LT(camera->WorldToView({-5, 2, 3}).z, 0);  // behind the camera
}

TEST_F(CameraTest, TheViewerIsTheFirstLiveCameraMarkedMain) {
  EXPECT_EQ(Camera::Viewer(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Viewer(), nullptr);
  camera->SetEnabled(true);
  camera->main = false;
  EXPECT_EQ(Camera::Viewer(), nullptr);
  camera->main = true;

  // Of several, the first in the scene's tree, whatever order they were made in.
  SceneObject& rig = world.CreateObject("Rig");
  SceneObject& later = world.CreateObject("Later");
  Camera* second = later.AddComponent<Camera>();
  second->main = true;
  SceneObject& inner = world.CreateObject("Inner");
  inner.SetParent(&rig);
  // Made last, but its parent Rig stands before Later in the tree, so it wins over second once the
  // Eye is inactive.
  Camera* first = inner.AddComponent<Camera>();
  first->main = true;
  EXPECT_EQ(Camera::Viewer(), camera);
  camera->object().Activate(false);
  EXPECT_EQ(Camera::Viewer(), first);
  // Takes the child camera along; the choice is checked after a frame, and first is not touched
  // again.
  world.Remove(rig);
  world.Frame(0.02f);
  EXPECT_EQ(Camera::Viewer(), second);
}

TEST_F(CameraTest, TheViewerPublishesTheListenerEveryFrameAndOthersDoNot) {
  SceneObject& other = world.CreateObject("Other");
  other.transform().SetLocalPosition({9, 9, 9});
  other.AddComponent<Camera>();
  world.Frame(0.02f);
  EXPECT_TRUE(world.listener().published);
  // The viewer sits at z = 3 and the other camera at 9, so this tells whose pose was published.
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
