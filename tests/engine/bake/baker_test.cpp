// The baker on small rooms: a lit and a shadowed texel of the floor under one lamp against the
// lit program's own falloff, the bounce on a wall turned away from the lamp within its bound, a
// probe beside a red wall, and the same bytes from any number of threads.

#include "engine/bake/baker.h"
#include "engine/level.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace gloam {
namespace {

// Floor 10 x 10 m (top at y = 0), a dark board 1 m square hanging at 1 m under a lamp at 2 m, and a
// wall 2 m wide at x = 2 whose +X face looks away from the lamp.
constexpr const char* kLampRoom = R"({"name": "lampRoom", "render": {"ambient": [0, 0, 0], "fog": false}, "objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "scale": [10, 0.2, 10], "components": [{"type": "Model", "color": [0.8, 0.8, 0.8]}]},
  {"name": "Board", "position": [0, 1, 0], "scale": [1, 0.1, 1], "components": [{"type": "Model", "color": [0.05, 0.05, 0.05]}]},
  {"name": "Wall", "position": [2.05, 0.5, 0], "scale": [0.1, 1, 2], "components": [{"type": "Model"}]},
  {"name": "Lamp", "position": [0, 2, 0], "components": [{"type": "Light", "lightType": "point", "intensity": 4, "range": 10, "baked": true, "size": 0.1}]}]})";

// A red wall lit from close by, a grey floor, and the room's middle.
constexpr const char* kRedRoom = R"({"name": "redRoom", "render": {"ambient": [0, 0, 0], "fog": false}, "objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "scale": [6, 0.2, 6], "components": [{"type": "Model", "color": [0.3, 0.3, 0.3]}]},
  {"name": "RedWall", "position": [1, 1, 0], "scale": [0.1, 2, 2], "components": [{"type": "Model", "color": [0.9, 0.05, 0.05]}]},
  {"name": "Lamp", "position": [0.5, 1, 0], "components": [{"type": "Light", "lightType": "point", "intensity": 2, "range": 3, "baked": true}]}]})";

// The lit program's light from a point lamp on a surface, unshadowed.
float Direct(const Vec3& lamp, float intensity, float range, const Vec3& p, const Vec3& n) {
  const Vec3 d = lamp - p;
  const float r2 = glm::dot(d, d) / (range * range);
  const float window = std::clamp(1 - r2, 0.0f, 1.0f);
  return intensity * window * window / (1 + 25 * r2) * std::max(glm::dot(n, glm::normalize(d)), 0.0f);
}

class BakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "scenes");
    content::SetRoot(root.Path());
    world.SetSceneSource(&loader);
  }
  void Load(const char* name, const char* json) {
    std::ofstream(root / "scenes" / (std::string(name) + ".json")) << json;
    world.LoadScene(name);
  }
  static bake::BakeSettings Quick() {
    bake::BakeSettings s;
    s.texelsPerMetre = 4;
    s.samples = 256;
    s.probeSpacing = 1;
    s.probeSamples = 512;
    s.threads = 4;
    return s;
  }

  // The light of a box face's texel nearest `uv`, and where the texel lies on the face (uv).
  static Vec3 Texel(const LightBakeFile& bake, const std::string& key, int chart, Vec2& uv) {
    const auto m = std::find_if(bake.models.begin(), bake.models.end(), [&](const auto& e) { return e.key == key; });
    EXPECT_NE(m, bake.models.end()) << key;
    const Image& page = bake.pages[static_cast<std::size_t>(m->page)];
    const Vec4 r = m->charts[static_cast<std::size_t>(chart)] * static_cast<float>(page.width);
    const glm::ivec2 size{std::lround(r.z), std::lround(r.w)};
    const glm::ivec2 texel = glm::min(glm::ivec2(uv * Vec2(size)), size - 1);
    uv = (Vec2(texel) + 0.5f) / Vec2(size);
    return DecodeRgbm(page.At(static_cast<int>(std::lround(r.x)) + texel.x, static_cast<int>(std::lround(r.y)) + texel.y));
  }
  // The floor's top face (chart 3, +Y): world x = 10 (0.5 - v), z = 10 (u - 0.5).
  static Vec2 FloorUv(float x, float z) { return {z / 10 + 0.5f, 0.5f - x / 10}; }
  static Vec3 FloorPoint(const Vec2& uv) { return {10 * (0.5f - uv.y), 0, 10 * (uv.x - 0.5f)}; }

  testing::ScratchDir root;
  LevelLoader loader;
  World world;
};

TEST_F(BakerTest, OneLampLightsShadowsAndBouncesAsItMust) {
  Load("lampRoom", kLampRoom);
  const LightBakeFile bake = bake::Bake(world, Quick());
  const Vec3 lamp{0, 2, 0}, up{0, 1, 0};

  // In the open: the lit program's own direct light (the bounce off the board and wall is small).
  Vec2 uv = FloorUv(-2, -2);
  const Vec3 lit = Texel(bake, "Floor", 3, uv);
  const float expected = Direct(lamp, 4, 10, FloorPoint(uv), up);
  EXPECT_NEAR(lit.x, expected, expected * 0.05f + 0.005f);
  EXPECT_NEAR(lit.y, lit.x, 0.01f);

  // Under the board, in its full shadow: only bounced light, off the dark board (albedo 0.05) and
  // the lit wall 2 m away, well under a fifth of the open floor's direct light.
  uv = FloorUv(0.1f, 0.1f);
  const Vec3 shadowed = Texel(bake, "Floor", 3, uv);
  EXPECT_LT(shadowed.x, expected * 0.2f);

  // The wall's +X face (chart 1) sees no lamp, only the floor beyond it, whose brightest part
  // lies at the wall's foot: at most half of its hemisphere times that light and the albedo,
  // with a fifth more for the second bounce.
  uv = {0.5f, 0.5f};
  const Vec3 bounce = Texel(bake, "Wall", 1, uv);
  const float bound = 0.5f * 0.8f * Direct(lamp, 4, 10, {2.1f, 0, 0}, up) * 1.2f;
  EXPECT_GT(bounce.x, 0.002f);
  EXPECT_LT(bounce.x, bound);
}

TEST_F(BakerTest, AProbeBesideARedWallReadsRed) {
  Load("redRoom", kRedRoom);
  const LightBakeFile bake = bake::Bake(world, Quick());
  const LightProbe probe = bake.probes.Sample({-0.5f, 1, 0}, Vec3(0));
  ASSERT_TRUE(probe.valid);
  const Vec3 towardsWall = probe.constant + probe.slope * Vec3(1, 0, 0);
  EXPECT_GT(towardsWall.x, 1.3f * towardsWall.y) << towardsWall.x << " " << towardsWall.y;
  EXPECT_GT(towardsWall.x, 1.3f * towardsWall.z);
  // Facing away from the wall and the lamp, the grey floor and the lamp's spill are not red.
  const Vec3 away = probe.constant + probe.slope * Vec3(-1, 0, 0);
  EXPECT_LT(away.x, towardsWall.x);
}

TEST_F(BakerTest, TheSameSceneGivesTheSameBytesOnAnyNumberOfThreads) {
  Load("lampRoom", kLampRoom);
  bake::BakeSettings settings = Quick();
  settings.samples = 32;
  settings.probeSamples = 32;
  settings.threads = 1;
  const LightBakeFile one = bake::Bake(world, settings);
  settings.threads = 5;
  const LightBakeFile five = bake::Bake(world, settings);
  ASSERT_EQ(one.pages.size(), five.pages.size());
  for (std::size_t p = 0; p < one.pages.size(); ++p) EXPECT_EQ(one.pages[p].rgba, five.pages[p].rgba) << p;
  ASSERT_EQ(one.probes.probes.size(), five.probes.probes.size());
  for (std::size_t i = 0; i < one.probes.probes.size(); ++i) {
    EXPECT_EQ(one.probes.probes[i].constant, five.probes.probes[i].constant) << i;
    EXPECT_EQ(one.probes.probes[i].slope, five.probes.probes[i].slope) << i;
  }
  EXPECT_EQ(one.hash, five.hash);
}

}  // namespace
}  // namespace gloam
