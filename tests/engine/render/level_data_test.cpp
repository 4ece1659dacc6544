// What scenes say to the renderer: the "render" section (ambient light and fog), the material
// fields of Models and the model files they name, with the errors bad values give.

#include "engine/level.h"
#include "engine/render.h"
#include "tests/support/gltf_builder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gloam {
namespace {

// Loads small JSON scenes and checks what reaches the renderer's settings, the Models and the
// object tree. SetUp builds a content folder in a scratch directory, points the content root at it
// and gives the World its loader; each test then writes its files before it loads them. Good
// scenes are checked through the World's objects and RenderSettings, bad ones through the text of
// the exception that LoadError catches. One test takes no scene at all and sets fog and ambient
// through the class registry, against the same World.
class RenderLevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "textures");
    // Plain text under a picture's name: enough for a scene that names the file to load, while
    // decoding it has to fail.
    std::ofstream(root / "textures" / "door.png") << "not really a picture";
    content::SetRoot(root.Path());
    world.SetSceneSource(&loader);
  }

  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // load reads it. Writing the same scene name again replaces the old text.
  void Write(const std::string& scene, const std::string& json) { std::ofstream(root / "scenes" / (scene + ".json")) << json; }
  void WriteModel(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(root / "models");
    std::ofstream(root / "models" / file) << text;
  }
  // Each call overwrites the scene "bad" and loads it into the fixture's one World, so a failed
  // load must leave that World fit for the next try. Only exceptions derived from std::exception
  // become text here.
  std::string LoadError(const std::string& json) {
    Write("bad", json);
    try {
      world.LoadScene("bad");
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  // The order matters on destruction, which runs backwards: world goes before the loader it points
  // to, and the scratch folder goes last.
  testing::ScratchDir root;
  LevelLoader loader;
  World world;
};

TEST_F(RenderLevelDataTest, TheRenderSectionSetsAmbientAndFogUntilASceneWithoutOneLoads) {
  Write("dark", R"({"name": "dark", "objects": [],
    "render": {"ambient": [0.02, 0.03, 0.04], "fog": {"color": "#101418", "start": 2, "end": 14}}})");
  Write("plain", R"({"name": "plain", "objects": []})");
  world.LoadScene("dark");
  // Held by reference through the whole test, so the later checks see changes made by game code
  // and by the next scene load without asking again.
  const RenderSettings& s = RenderSettings::Of(world);
  EXPECT_FLOAT_EQ(s.ambient.g, 0.03f);
  // The scene never says "enabled"; having a fog section is what turns fog on.
  EXPECT_TRUE(s.fog.enabled);
  // Blue is the last pair of hex digits: 0x18 is 24, and 24 / 255 is about 0.094.
  EXPECT_NEAR(s.fog.color.b, 0x18 / 255.0f, 1e-4);
  EXPECT_FLOAT_EQ(s.fog.start, 2);
  EXPECT_FLOAT_EQ(s.fog.end, 14);
  RenderSettings::Current().fog.end = 9;  // game code changes it while the scene runs
  EXPECT_FLOAT_EQ(s.fog.end, 9);
  world.LoadScene("plain");
  EXPECT_FALSE(s.fog.enabled);
  // Compared with a fresh RenderSettings rather than with numbers, so the defaults may change
  // without breaking this.
  EXPECT_EQ(s.ambient, RenderSettings{}.ambient);
}

TEST_F(RenderLevelDataTest, FogAndAmbientAreClassWideValuesOfTheRunningWorld) {
  const ClassInfo& info = *ClassRegistry::Get().Find("RenderSettings");
  const FieldAccess& fog = *info.FindField("fog")->access;
  const FieldAccess& ambient = *info.FindField("ambient")->access;
  // No instance is passed, for the field belongs to the class: the accessor has to find the
  // running World's settings itself. A start of 30 beyond an end of 10 is taken here, though a
  // scene file with such an order is refused.
  fog.Set(nullptr, Json::parse(R"({"color": [0.5, 0, 0, 1], "start": 30, "end": 10})"), NoObjects());
  ambient.Set(nullptr, Json::parse("[0.1, 0.2, 0.3]"), NoObjects());
  const RenderSettings& s = RenderSettings::Of(world);
  EXPECT_TRUE(s.fog.enabled);
  EXPECT_FLOAT_EQ(s.fog.color.r, 0.5f);
  EXPECT_FLOAT_EQ(s.fog.start, 30) << "written one value at a time, start may pass end for a while";
  EXPECT_FLOAT_EQ(s.ambient.b, 0.3f);
  EXPECT_EQ(fog.Get(nullptr)["end"], 10.0);
  EXPECT_THROW(fog.Set(nullptr, Json::parse(R"({"near": 3})"), NoObjects()), ValueError);
  {
    World next;  // a new run starts from the defaults, and reads its own settings
    EXPECT_EQ(ambient.Get(nullptr), FieldTraits<Color>::ToJson(RenderSettings{}.ambient));
  }
  // Read through s, which is bound to the fixture's World, and not through the accessor, which
  // followed the newer World inside the block.
  EXPECT_FLOAT_EQ(s.ambient.b, 0.3f) << "another World's start left this one alone";
}

TEST_F(RenderLevelDataTest, BadRenderSectionsAndMaterialsNameWhatIsWrong) {
  const struct {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name": "bad", "objects": [], "render": {"fog": {"color": [1, 1, 1], "far": 3}}})",
       "unknown key \"far\""},
      {R"({"name": "bad", "objects": [], "render": {"ambience": [0, 0, 0]}})",
       "unknown key \"ambience\""},
      {R"({"name": "bad", "objects": [], "render": {"fog": {"start": 5, "end": 2}}})",
       "end lies before start"},
      {R"({"name": "bad", "objects": [], "render": {"fog": {"start": "near"}}})", "fog.start"},
      {R"({"name": "bad", "objects": [], "render": {"ambient": [0, 0]}})", "ambient"},
      {R"({"name": "bad", "objects": [{"name": "Wall", "components": [{"type": "Model", "texture": "brick"}]}]})",
       "texture \"brick\" is neither"},
      {R"({"name": "bad", "objects": [{"name": "Wall", "components": [{"type": "Model", "mesh": "cube"}]}]})",
       "\"box\""},
  };
  // The World is shared by all cases, and the failure message prints the scene along with the
  // error it gave.
  for (const auto& c : cases) {
    const std::string error = LoadError(c.json);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n gave: " << error;
  }
  // Besides the bad value, the message has to name the object that holds it, so that a level's
  // author can find it.
  EXPECT_NE(
      LoadError(
          R"({"name": "bad", "objects": [{"name": "Wall", "components": [{"type": "Model", "texture": "brick"}]}]})")
          .find("Wall"),
      std::string::npos);
}

TEST_F(RenderLevelDataTest, MaterialsTakeDrawnTexturesAndFilesBelowTheContentFolder) {
  Write("room", R"({"name": "room", "objects": [
    {"name": "Floor", "components": [{"type": "Model", "mesh": "plane", "texture": "wood", "tiling": [4, 4]}]},
    {"name": "Door", "components": [{"type": "Model", "mesh": "quad", "texture": "textures/door.png",
                                     "emission": [0.1, 0, 0]}]}]})");
  world.LoadScene("room");
  const Model* floor = world.Find("Floor")->Get<Model>();
  EXPECT_EQ(floor->mesh, PrimitiveMesh::Plane);
  EXPECT_EQ(floor->texture.name, "wood");
  EXPECT_EQ(floor->tiling, (Vec2{4, 4}));
  EXPECT_EQ(world.Find("Door")->Get<Model>()->texture.name, "textures/door.png");
  // The file is checked for being there at load; whether it decodes shows when it is drawn.
  std::string error;
  EXPECT_FALSE(LoadTextureImage("textures/door.png", error));
  EXPECT_NE(error.find("door.png"), std::string::npos);
}

// The level data names Root and Tip without positions, so the file's nodes must be matched to them
// by name. Tip stands 1 above Root and A is moved to x = 5, which puts Tip at x = 5, y = 1.
TEST_F(RenderLevelDataTest, ModelFileNodesBecomeChildObjectsAndLevelDataHangsThingsOnThem) {
  WriteModel("finger.gltf", testing::GltfBuilder::TwoJointSkin().Text());
  Write("s", R"({"name": "s", "objects": [
    {"name": "A", "position": [5, 0, 0], "components": [{"type": "Model", "file": "models/finger.gltf"}],
     "children": [{"name": "Root", "children": [{"name": "Tip", "components": [{"type": "Light"}]}]}]},
    {"name": "B", "components": [{"type": "Model", "file": "models/finger.gltf", "node": "Root"}]}]})");
  world.LoadScene("s");
  SceneObject* tip = world.Find("A/Root/Tip");
  // Stops the test here, since the lines below dereference tip.
  ASSERT_NE(tip, nullptr);
  EXPECT_NE(tip->Get<Light>(), nullptr);                        // level data's own, kept
  EXPECT_EQ(world.Find("A/Root")->Children().size(), 1u);      // not made twice
  EXPECT_NE(world.Find("A/Body"), nullptr);
  EXPECT_FLOAT_EQ(tip->transform().Position().y, 1);            // placed as the file has it
  EXPECT_FLOAT_EQ(tip->transform().Position().x, 5);
  // "node": the node itself is the Model's object, what hangs below it its children.
  const Model* b = world.Find("B")->Get<Model>();
  EXPECT_EQ(b->NodeObjects()[0].get(), world.Find("B"));
  EXPECT_NE(world.Find("B/Tip"), nullptr);
  // Body is in the file but not below Root, so choosing Root leaves it out.
  EXPECT_EQ(world.Find("B/Body"), nullptr);
  // One file, read once.
  EXPECT_EQ(world.Find("A")->Get<Model>()->file.file, b->file.file);
}

TEST_F(RenderLevelDataTest, ABadModelFileStopsTheLoadNamingTheFileAndTheFault) {
  WriteModel("finger.gltf", testing::GltfBuilder::TwoJointSkin().Text());
  // The primitive asks for accessor 3 while the file defines none, which gives the "index 3 out of
  // range" expected below.
  WriteModel("broken.gltf", R"({"asset": {"version": "2.0"},
    "meshes": [{"primitives": [{"attributes": {"POSITION": 3}}]}]})");
  const std::string broken = LoadError(R"({"name": "bad", "objects": [
    {"name": "M", "components": [{"type": "Model", "file": "models/broken.gltf"}]}]})");
  EXPECT_NE(broken.find("component Model, field \"file\": models/broken.gltf: mesh 0 primitive 0 POSITION, "
                        "accessor: index 3 out of range"), std::string::npos) << broken;
  const std::string missing = LoadError(R"({"name": "bad", "objects": [
    {"name": "M", "components": [{"type": "Model", "file": "models/none.glb"}]}]})");
  EXPECT_NE(missing.find("models/none.glb"), std::string::npos) << missing;
  // The path itself must be refused, rather than reported as a missing file.
  const std::string outside = LoadError(R"({"name": "bad", "objects": [
    {"name": "M", "components": [{"type": "Model", "file": "../finger.gltf"}]}]})");
  EXPECT_NE(outside.find("not a path inside the content folder"), std::string::npos) << outside;
}

TEST_F(RenderLevelDataTest, AGltfModelReadsItsBuffersFromItsOwnFolderOnly) {
  // Only the buffer's address changes in an otherwise good model, so the errors come from that. It
  // counts from the model's folder: "../scenes/s.json" in models/ lands in scenes/.
  nlohmann::json j = nlohmann::json::parse(testing::GltfBuilder::TwoJointSkin().Text());
  j["buffers"][0]["uri"] = "../scenes/s.json";
  WriteModel("climbs.gltf", j.dump());
  Write("s", "{}");
  const std::string climbs = LoadError(R"({"name": "bad", "objects": [
    {"name": "M", "components": [{"type": "Model", "file": "models/climbs.gltf"}]}]})");
  // Inside content/ it may be, but it is no buffer of the right size.
  EXPECT_NE(climbs.find("models/climbs.gltf"), std::string::npos) << climbs;
  // Two steps up from models/ leave the content folder, so this one is refused for its path.
  j["buffers"][0]["uri"] = "../../outside.bin";
  WriteModel("escapes.gltf", j.dump());
  const std::string escapes = LoadError(R"({"name": "bad", "objects": [
    {"name": "M", "components": [{"type": "Model", "file": "models/escapes.gltf"}]}]})");
  EXPECT_NE(escapes.find("not a path inside the content folder"), std::string::npos) << escapes;
}

}  // namespace
}  // namespace gloam
