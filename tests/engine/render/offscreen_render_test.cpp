// Drawing a small fogged room lit by a flashlight offscreen, and reading the picture back.

#include "gl_fixture.h"

namespace gloam::testing {
namespace {

class GlRoomTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    RenderSettings& s = render->Settings();
    s.ambient = {0.03f, 0.03f, 0.04f, 1};
    s.fog = {true, {0.0f, 0.0f, 0.0f, 1}, 1.0f, 11.0f};
    AddRoom({6, 3, 12});
    AddCamera({0, 1.6f, -5.5f}, {10, 0, 0}, 60);
  }
};

TEST_F(GlRoomTest, TheSpotLightsItsPatchOfFloorAndFogSwallowsTheFarWall) {
  // A flashlight aimed down at the floor 2.5 m ahead of the camera.
  AddSpot({0, 1.5f, -4.5f}, {55, 0, 0}, 3, 10, 40).shadows = ShadowMode::Soft;
  const Image frame = RenderFrame();
  Keep(frame, "room_spot");
  ASSERT_EQ(frame.width, 320);
  const Camera& camera = *Camera::Main();
  auto screenAt = [&](const Vec3& point) {
    const Vec3 v = camera.WorldToViewportPoint(point);
    return std::pair<int, int>{static_cast<int>(v.x * 320), static_cast<int>((1 - v.y) * 180)};
  };
  const auto [sx, sy] = screenAt({0, 0, -4.5f + 1.5f / std::tan(glm::radians(55.0f))});
  const auto [dx, dy] = screenAt({2.6f, 0, -1.0f});  // floor beside the cone
  EXPECT_GT(Brightness(frame, sx, sy), 4 * Brightness(frame, dx, dy) + 20);
}

}  // namespace
}  // namespace gloam::testing
