// Drawing with a bake loaded: a lightmapped surface shows its lightmap's light and not the
// ambient light, a surface without one the probes' light, and a baked lamp adds per pixel only
// what it shines above its baked intensity.

#include "gl_fixture.h"

namespace gloam::testing {
namespace {

class GlBakedLightTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    render->Settings().ambient = {0.9f, 0.9f, 0.9f, 1};
    render->Settings().fog.enabled = false;
    AddCamera({0, 0, 0}, {0, 0, 0}, 60).backgroundColor = {0, 0, 0, 1};
    Model& wall = AddMesh("Wall", PrimitiveMesh::Box, {-1.2f, 0, 3}, {1.5f, 1.5f, 0.2f}, {1, 1, 1, 1});
    wall.lightmap = {0, std::vector<Vec4>(6, Vec4(0, 0, 1, 1))};
    AddMesh("Ball", PrimitiveMesh::Sphere, {1.2f, 0, 3}, {1.2f, 1.2f, 1.2f}, {1, 1, 1, 1});
    lamp = &AddSpot({0, 0, 1}, {0, 0, 0}, 1, 8, 170);
    lamp->baked = true;
    lamp->bakedIntensity = 1;
    auto baked = std::make_shared<BakedLight>();
    Image page(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EncodeRgbm({0.5f, 0.25f, 0.125f}, page.At(x, y));
    baked->pages.push_back(page);
    baked->probes.counts = {1, 1, 1};
    baked->probes.probes = {{Vec3(0.1f, 0.4f, 0.1f), glm::mat3(0.0f), true}};
    render->SetBakedLight(baked);
  }
  Light* lamp = nullptr;
};

TEST_F(GlBakedLightTest, StaticSurfacesShowTheirLightmapOthersTheProbesAndLampsOnlyTheirFlare) {
  // 320 x 180: the wall's face left of the middle, the ball's right of it.
  Image frame = RenderFrame();
  Keep(frame, "baked_light");
  const std::uint8_t* wall = frame.At(85, 90);
  const std::uint8_t* ball = frame.At(235, 90);
  EXPECT_NEAR(wall[0], 128, 4);
  EXPECT_NEAR(wall[1], 64, 4);
  EXPECT_NEAR(wall[2], 32, 4);
  EXPECT_NEAR(ball[0], 26, 4);
  EXPECT_NEAR(ball[1], 102, 4);
  EXPECT_NEAR(ball[2], 26, 4);

  // A flare of the baked lamp above its baked intensity lights both per pixel.
  lamp->intensity = 3;
  frame = RenderFrame();
  EXPECT_GT(frame.At(85, 90)[2], 32 + 10);
  EXPECT_GT(frame.At(235, 90)[2], 26 + 10);

  // Without the bake the lamp and the ambient light are lit per pixel as ever.
  render->SetBakedLight(nullptr);
  lamp->intensity = 1;
  frame = RenderFrame();
  EXPECT_GT(frame.At(85, 90)[2], 200);
}

}  // namespace
}  // namespace gloam::testing
