// Draws of one mesh with the same material and lights gathered into instanced calls: the same
// picture as drawing each on its own, in fewer calls, for the lit pass and the shadow map alike.

#include "gl_fixture.h"

#include <cstdlib>

namespace gloam::testing {
namespace {

class GlBatchingTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    render->Settings().ambient = {0.1f, 0.1f, 0.12f, 1};
    AddRoom({6, 3, 14});
    AddCamera({0, 1.6f, -6}, {15, 0, 0}, 60).backgroundColor = {0, 0, 0, 1};
    // Two rows of crates of several colours and tilings; the second row mirrored (a negative
    // scale turns its windings), one crate translucent (drawn on its own, far to near).
    for (int i = 0; i < 12; ++i) {
      const float x = -2.2f + 0.4f * static_cast<float>(i % 6) * 2;
      const bool mirrored = i >= 6;
      Model& crate = AddMesh("Crate", PrimitiveMesh::Box, {x, 0.25f, mirrored ? 1.5f : -1.0f},
                             {mirrored ? -0.5f : 0.5f, 0.5f, 0.5f},
                             {0.3f + 0.05f * static_cast<float>(i), 0.6f, 0.9f - 0.05f * static_cast<float>(i), i == 3 ? 0.5f : 1});
      crate.texture = {"wood"};
      crate.tiling = {1 + static_cast<float>(i % 3), 1};
      if (i == 5) crate.emission = {0.3f, 0.1f, 0, 1};
    }
    // A shadowing spot over the crates and a point light that reaches the whole room.
    AddSpot({0, 2.9f, 0}, {90, 0, 0}, 8, 8, 120).shadows = ShadowMode::Soft;
    Light& point = AddSpot({1, 2, -3}, {0, 0, 0}, 1.5f, 30, 60);
    point.type = LightType::Point;
  }
};

TEST_F(GlBatchingTest, GatheredDrawsShowTheSamePictureInFewerCalls) {
  render->SetBatching(false);
  const Image alone = RenderFrame();
  const int aloneCalls = render->LastFrameStats().drawCalls;
  render->SetBatching(true);
  const Image gathered = RenderFrame();
  const int gatheredCalls = render->LastFrameStats().drawCalls;
  Keep(gathered, "batching_gathered");
  EXPECT_EQ(render->LastFrameStats().shadowMaps, 1);
  // The eleven opaque crates are two calls (plain and mirrored) in the lit pass and two in the
  // shadow map, instead of eleven each.
  EXPECT_LE(gatheredCalls, aloneCalls - 18);
  int differing = 0;
  for (int y = 0; y < gathered.height; ++y)
    for (int x = 0; x < gathered.width; ++x)
      for (int c = 0; c < 3; ++c) differing += std::abs(gathered.At(x, y)[c] - alone.At(x, y)[c]) > 2;
  EXPECT_EQ(differing, 0);
  // The crates are there, lit, and the mirrored row shows its faces (not culled away).
  const Vec3 plain = Camera::Viewer()->WorldToView({-2.2f, 0.5f, -1.0f});
  const Vec3 turned = Camera::Viewer()->WorldToView({-1.4f, 0.5f, 1.5f});
  EXPECT_GT(Brightness(gathered, static_cast<int>(plain.x * 320), static_cast<int>((1 - plain.y) * 180)), 20);
  EXPECT_GT(Brightness(gathered, static_cast<int>(turned.x * 320), static_cast<int>((1 - turned.y) * 180)), 20);
}

}  // namespace
}  // namespace gloam::testing
