// A scene's bake as the game reads it: a fitting bake places the static Models and marks the
// baked lights; a stale one is used with one warning, which validation reports too; broken
// files name themselves and leave the scene unbaked.

#include "engine/level.h"
#include "engine/lightmap.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

namespace gloam {
namespace {

// Each object stands for one case: Floor and Ball are static, Crate has a RigidBody and so counts
// as moving, Lamp is marked as baked and Torch is not. The tests find objects by these names and
// one of them edits the lamp's intensity in the text.
constexpr const char* kRoom = R"({"name": "room", "objects": [
  {"name": "Floor", "scale": [4, 0.2, 4], "components": [{"type": "Model", "mesh": "box"}]},
  {"name": "Ball", "position": [0, 1, 0], "components": [{"type": "Model", "mesh": "sphere"}]},
  {"name": "Crate", "position": [1, 0.5, 0], "components": [{"type": "Model"}, {"type": "RigidBody"}]},
  {"name": "Lamp", "position": [0, 2, 0], "components": [{"type": "Light", "lightType": "point", "baked": true, "intensity": 2}]},
  {"name": "Torch", "position": [0, 2, 0], "components": [{"type": "Light", "lightType": "spot"}]}]})";

// Gives each test a content root with the room scene in it. Bakes are written beside the scene
// with WriteLightBake and take effect when a test loads the room and calls ApplyLightBake.
class LightBakeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ofstream creates no folders, so the scenes folder has to exist before Write.
    std::filesystem::create_directories(root / "scenes");
    content::SetRoot(root.Path());
    Write(kRoom);
  }
  // Replaces the whole scene file. The stream is a temporary and closes at the end of the
  // statement, so a following Load reads the complete text.
  void Write(const std::string& json) { std::ofstream(root / "scenes" / "room.json") << json; }
  std::filesystem::path Folder() const { return root / "scenes" / "room.light"; }

  // A world with the room loaded, its Models created.
  std::unique_ptr<World> Load() {
    // Each call reads room.json again, so a World loaded after Write sees the new text. The World
    // is given a pointer to the fixture's loader, which outlives it.
    auto world = std::make_unique<World>();
    world->SetSceneSource(&loader);
    world->LoadScene("room");
    return world;
  }
  // A bake that fits the room as it is now.
  LightBakeFile FittingBake() {
    // The hash comes from the room as it is on disk at this moment; a later Write that changes the
    // static scene makes the bake stale.
    auto world = Load();
    const StaticScene scene = CollectStaticScene(*world);
    LightBakeFile bake;
    bake.hash = HashText(scene.hash);
    // A single 8 x 8 page, so 0 is the only valid page number in this bake.
    bake.pages.emplace_back(8, 8);
    for (const StaticModel* m : scene.Charted())
      bake.models.push_back({m->key, 0, std::vector<Vec4>(static_cast<std::size_t>(m->charts), Vec4(0, 0, 0.5f, 0.5f))});
    // The intensity stored here is what bakedIntensity is expected to be after the bake is
    // applied.
    bake.lights.push_back({"Lamp", 2});
    // The counts multiply to 1, which has to match the number of probes.
    bake.probes.counts = {1, 1, 1};
    bake.probes.probes.resize(1);
    return bake;
  }

  testing::ScratchDir root;
  LevelLoader loader;
};

TEST_F(LightBakeFileTest, AFittingBakePlacesTheStaticModelsAndMarksTheBakedLights) {
  {
    auto world = Load();
    const StaticScene scene = CollectStaticScene(*world);
    // The floor and the ball are static (the ball only casts shadows); the crate moves by physics.
    ASSERT_EQ(scene.models.size(), 2u);
    // The box has six charts and the sphere none. That is why, once the bake is applied, the floor
    // has six chart rectangles on page 0 while the ball keeps page -1.
    EXPECT_EQ(scene.models[0].charts, 6);
    EXPECT_EQ(scene.models[1].charts, 0);
    // Torch has no "baked" key and is left out.
    ASSERT_EQ(scene.lights.size(), 1u);
    EXPECT_EQ(scene.lights[0]->object().Name(), "Lamp");
  }
  WriteLightBake(Folder(), FittingBake());
  auto world = Load();
  EXPECT_TRUE(ApplyLightBake(*world).empty());
  ASSERT_NE(world->Get<RenderSystem>().Baked(), nullptr);
  EXPECT_EQ(world->Find("Floor")->Get<Model>()->lightmap.page, 0);
  EXPECT_EQ(world->Find("Floor")->Get<Model>()->lightmap.charts.size(), 6u);
  EXPECT_EQ(world->Find("Ball")->Get<Model>()->lightmap.page, -1);
  EXPECT_FLOAT_EQ(world->Find("Lamp")->Get<Light>()->bakedIntensity, 2);
  EXPECT_TRUE(LightBakeProblems(*world).empty());
}

TEST_F(LightBakeFileTest, AStaleBakeIsUsedWithOneWarningAndValidationReportsIt) {
  WriteLightBake(Folder(), FittingBake());
  // The lamp grows brighter after the bake.
  std::string room = kRoom;
  // 14 is the length of "intensity": 2 with its quotes, colon and space. If the spacing in kRoom
  // changes, find returns npos and replace throws.
  room.replace(room.find("\"intensity\": 2"), 14, "\"intensity\": 3");
  Write(room);
  // Loaded after the change, so the scene's hash no longer equals the one stored in the bake.
  auto world = Load();
  const auto problems = ApplyLightBake(*world);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("room.light/light.json: the bake is stale"), std::string::npos) << problems[0];
  const auto& lines = world->log().Lines();
  // The log may hold other lines; exactly one of them may be a warning about the stale bake.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("warning: ") && l.find("stale") != std::string::npos; }),
            1);
  // The difference from a broken bake: a stale one is reported but still used.
  EXPECT_NE(world->Get<RenderSystem>().Baked(), nullptr);
  EXPECT_EQ(LightBakeProblems(*world), problems);
}

TEST_F(LightBakeFileTest, BrokenFilesNameThemselvesAndTheSceneDrawsUnbaked) {
  // spoil damages one file of a freshly written bake, and named is the text by which the problem
  // has to point at it.
  struct Case {
    const char* fault;
    std::function<void()> spoil;
    const char* named;
  };
  // Opening the stream empties the file, so the text replaces the old content and is not added to
  // it.
  const auto replaceIn = [&](const char* file, const std::string& text) { std::ofstream(Folder() / file) << text; };
  const std::vector<Case> cases = {
      {"broken JSON", [&] { replaceIn("light.json", "{\"hash\": "); }, "light.json: "},
      {"a page missing", [&] { std::filesystem::remove(Folder() / "page0.png"); }, "page0.png: "},
      {"a page of another size", [&] {
         // The bake lists a page of 8 x 8, so a picture of 4 x 8 cannot be that page even though
         // it is a readable PNG.
         std::string error;
         Image(4, 8).SavePng(Folder() / "page0.png", error);
       }, "page0.png: 4 x 8 pixels"},
      {"probes cut short", [&] { replaceIn("probes.bin", "abc"); }, "probes.bin: 3 bytes"},
      {"a page out of the list", [&] {
         std::ifstream in(Folder() / "light.json");
         std::string text((std::istreambuf_iterator<char>(in)), {});
         // Moves a model from page 0 to page 7 of a bake with one page. The search text has no
         // space after the colon, so this step depends on light.json being written in compact
         // form.
         text.replace(text.find("\"page\":0"), 8, "\"page\":7");
         replaceIn("light.json", text);
       }, "models[0].page"},
  };
  for (const Case& c : cases) {
    // Writes the whole bake again, so damage from the previous case, including the removed page,
    // does not reach this one.
    WriteLightBake(Folder(), FittingBake());
    c.spoil();
    auto world = Load();
    const auto problems = ApplyLightBake(*world);
    ASSERT_EQ(problems.size(), 1u) << c.fault;
    EXPECT_NE(problems[0].find(c.named), std::string::npos) << c.fault << ": " << problems[0];
    EXPECT_NE(problems[0].find("drawn unbaked"), std::string::npos) << c.fault;
    EXPECT_EQ(world->Get<RenderSystem>().Baked(), nullptr) << c.fault;
    // No model may keep a place in a page that is not in use.
    EXPECT_EQ(world->Find("Floor")->Get<Model>()->lightmap.page, -1) << c.fault;
  }
}

TEST_F(LightBakeFileTest, ABakeOfOtherModelsIsRefused) {
  LightBakeFile bake = FittingBake();
  // The hash still fits, so this is not the stale case: the refusal has to come from a model key
  // that the scene does not have.
  bake.models[0].key = "Elsewhere";
  WriteLightBake(Folder(), bake);
  auto world = Load();
  const auto problems = ApplyLightBake(*world);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("does not fit the scene"), std::string::npos) << problems[0];
  EXPECT_EQ(world->Get<RenderSystem>().Baked(), nullptr);
}

TEST(LightProbeGrid, BlendsTheValidProbesAroundAPoint) {
  LightProbeGrid grid;
  grid.counts = {2, 1, 1};
  grid.probes.resize(2);
  grid.probes[0] = {Vec3(1, 0, 0), glm::mat3(0.0f), true};
  grid.probes[1] = {Vec3(0, 0, 1), glm::mat3(0.0f), true};
  // A quarter of the way from probe 0 to probe 1 the weights are 0.75 and 0.25. Only probe 0 has
  // red, so the result is 0.75 * 1 + 0.25 * 0.
  EXPECT_NEAR(grid.Sample({0.25f, 0, 0}, Vec3(9)).constant.x, 0.75f, 1e-5f);
  grid.probes[1].valid = false;  // inside a wall: left out
  // Probe 0 has a weight of just 0.25 here, but as the only valid probe it counts in full: the sum
  // is divided by the weight that was used, 0.25 / 0.25 = 1. Without that the light would darken
  // near walls.
  EXPECT_NEAR(grid.Sample({0.75f, 0, 0}, Vec3(9)).constant.x, 1, 1e-5f);
  grid.probes[0].valid = false;
  // With no valid probe there is no weight to divide by, and the second argument comes back. No
  // blend of these probes could give 9.
  EXPECT_EQ(grid.Sample({0.5f, 0, 0}, Vec3(9)).constant, Vec3(9));
}

TEST(Rgbm, KeepsLightAboveOneAndDimLightClose) {
  for (const Vec3 light : {Vec3(0.01f, 0.02f, 0.03f), Vec3(0.5f, 0.25f, 0), Vec3(3, 1, 0.2f), Vec3(7.5f, 7, 6)}) {
    std::uint8_t rgba[4];
    EncodeRgbm(light, rgba);
    const Vec3 back = DecodeRgbm(rgba);
    // The allowance is about one step of an 8-bit channel, 1 / 255, plus one percent of the value:
    // roughly 0.004 for 0.01 and 0.079 for 7.5.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(back[c], light[c], 0.004f + light[c] * 0.01f) << c;
  }
}

}  // namespace
}  // namespace gloam
