/*
 * Builds small glTF files in memory, parses them, and checks the resulting meshes, materials,
 * nodes and error messages, then uses the parsed data for posing. The first half covers the
 * reader, including a list of broken files that each start from the same good two-joint skin. The
 * second half feeds joint matrices into SkinPoint and samples animation channels at given times.
 * Parsing uses a file reader that always fails, so a test file has to carry its own data.
 */
#include "engine/model/model_file.h"
#include "engine/model/model_pose.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/support/gltf_builder.h"
#include "tests/support/math_expect.h"

namespace gloam {
namespace {

using testing::GltfBuilder;

// Stands in for reading files beside the model. It fails with a reason, so a model that names an
// outside buffer is refused instead of touching the disk.
const ModelFileReader kNoFiles = [](const std::string&, std::string&, std::string& why) {
  why = "no files in this test";
  return false;
};

// The name is only a label for messages and the note; the tests below look for it there.
std::shared_ptr<const ModelFile> Parse(const std::string& text) {
  return ParseModelFile(text, "test.gltf", kNoFiles);
}

// Turns the exception into text that the table of broken files can compare. Only ModelError is
// caught, so an exception of another type fails the test.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const ModelError& e) {
    return e.what();
  }
  // A file that parses by mistake gives a text that matches no expected reason, and the failure
  // output then shows "no error".
  return "no error";
}

TEST(ModelFile, ReadsPrimitivesColoursSecondUvSetAndMaterials) {
  GltfBuilder b;
  // Each builder call returns the index of the accessor it added, which the attributes below refer
  // to.
  const int positions = b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  const int uv1 = b.Floats({0, 0, 1, 0, 0, 1}, "VEC2");
  const int colors = b.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1}, "VEC3");
  // The first primitive has a second UV set, colours and a material. The second has positions
  // alone, so the reader must also accept a primitive without the rest.
  b.Json()["meshes"].push_back({{"name", "Chair"}, {"primitives", {
      {{"attributes", {{"POSITION", positions}, {"TEXCOORD_1", uv1}, {"COLOR_0", colors}}}, {"material", 0}},
      {{"attributes", {{"POSITION", positions}}}}}}});
  b.Json()["materials"] = {{{"name", "Wood"},
                            {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1, 1}}, {"roughnessFactor", 0.3}}},
                            {"emissiveFactor", {0, 0.5, 0}}}};
  b.Root(b.Node({{"name", "Seat"}, {"mesh", 0}, {"translation", {1, 2, 3}}}));
  const auto file = Parse(b.Text());
  ASSERT_EQ(file->meshes.size(), 1u);
  ASSERT_EQ(file->meshes[0].primitives.size(), 2u);
  const ModelPrimitive& p = file->meshes[0].primitives[0];
  // The file gives no indices, so the triangle is 0, 1, 2 in vertex order. Mirroring X turns its
  // front to the back, and swapping the last two indices turns it round again.
  EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 2, 1}));  // wound the other way once mirrored
  testing::ExpectNear(Vec3(p.vertices[1].color), {0, 1, 0});
  EXPECT_FLOAT_EQ(p.vertices[2].uv1.y, 1);
  // After mirroring, the corners are (0, 0, 0), (-1, 0, 0) and (0, 1, 0). Taken in the order 0, 2,
  // 1 their cross product points along +Z.
  testing::ExpectNear(p.vertices[0].normal, {0, 0, 1});  // made from the triangle
  EXPECT_EQ(p.material, 0);
  EXPECT_FLOAT_EQ(file->materials[0].baseColor.y, 0.25f);
  EXPECT_FLOAT_EQ(file->materials[0].roughness, 0.3f);
  EXPECT_FLOAT_EQ(file->materials[0].emission.y, 0.5f);
  EXPECT_EQ(file->FindNode("Seat"), 0);
  testing::ExpectNear(file->nodes[0].translation, {-1, 2, 3});  // X mirrored
}

TEST(ModelFile, NamesNodesUniquelyAndNotesWhatItLeavesOut) {
  GltfBuilder b;
  // The children are named by index before they exist. Nodes are numbered in the order of the
  // calls, so the next three calls have to supply nodes 1, 2 and 3.
  const int parent = b.Node({{"name", "Arm"}, {"children", {1, 2, 3}}});
  b.Node({{"name", "Hand"}});
  b.Node({{"name", "Hand"}});
  b.Node({{"name", "a/b"}, {"camera", 0}});
  b.Root(parent);
  b.Json()["cameras"] = {{{"type", "perspective"}, {"perspective", {{"yfov", 1}, {"znear", 0.1}}}}};
  const auto file = Parse(b.Text());
  EXPECT_EQ(file->nodes[1].name, "Hand");
  // The first Hand keeps its name and the second gets a number, so a lookup by name has one
  // answer.
  EXPECT_EQ(file->nodes[2].name, "Hand.2");
  // A slash in a node name is replaced by an underscore.
  EXPECT_EQ(file->nodes[3].name, "a_b");
  EXPECT_EQ(file->nodes[3].parent, 0);
  EXPECT_EQ(file->note, "model test.gltf: left out 1 camera");
}

// Each broken file names the file and what is wrong.
TEST(ModelFile, RefusesBrokenFilesWithTheReason) {
  // Each case gets its own copy of the good skin and spoils one thing in it, so the expected
  // reason is the first thing wrong with the file.
  const auto skin = [] { return GltfBuilder::TwoJointSkin(); };
  struct Case {
    const char* what;
    std::function<std::string()> text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"not JSON", [] { return std::string("{nope"); }, "test.gltf: "},
      {"index out of range", [&] {
         GltfBuilder b = skin();
         // The mesh has three vertices, so 0 to 2 are valid and 7 is not.
         b.Json()["meshes"][0]["primitives"][0]["indices"] = b.Indices({0, 1, 7});
         return b.Text();
       }, "index 7 out of range (3 vertices)"},
      {"accessor out of range", [&] {
         GltfBuilder b = skin();
         b.Json()["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 99;
         return b.Text();
       }, "POSITION, accessor: index 99 out of range"},
      {"wrong accessor type", [&] {
         GltfBuilder b = skin();
         b.Json()["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 1;  // the joints
         return b.Text();
       }, "POSITION (accessor 1): wrong accessor type VEC4, expected VEC3"},
      {"missing buffer", [&] {
         GltfBuilder b = skin();
         // The address of the buffer is changed in the finished text. The reader then asks
         // kNoFiles for gone.bin, and the failure has to name that file.
         nlohmann::json j = nlohmann::json::parse(b.Text());
         j["buffers"][0]["uri"] = "gone.bin";
         return j.dump();
       }, "gone.bin"},
      {"elements past the buffer", [&] {
         GltfBuilder b = skin();
         b.Json()["accessors"][0]["count"] = 1000;
         return b.Text();
       }, "run past the end"},
      {"joint beyond the skin", [&] {
         GltfBuilder b = skin();
         // Only joint 0 is left in the skin, while vertices still name joint 1. The count of
         // accessor 4 goes down to one as well, to match the shorter joint list.
         b.Json()["skins"][0]["joints"] = {0};
         b.Json()["accessors"][4]["count"] = 1;
         return b.Text();
       }, "names joint 1, out of range for skin 0 (1 joints)"},
      {"too many joints", [&] {
         GltfBuilder b = skin();
         // One more than the limit of 128.
         b.Json()["skins"][0]["joints"] = std::vector<int>(129, 0);
         return b.Text();
       }, "too many joints (129, at most 128)"},
      {"two parents", [&] {
         GltfBuilder b = skin();
         // Node 1 already has a parent, so listing it under node 2 gives it a second one.
         b.Json()["nodes"][2]["children"] = {1};
         return b.Text();
       }, "node 1 has more than one parent"},
      {"times not increasing", [&] {
         GltfBuilder b = skin();
         // Equal times are refused as well as falling ones: key 2, counted from 0, repeats the
         // time of key 1. There are three values for the three keys, so only the times are wrong.
         const int times = b.Floats({0, 1, 1}, "SCALAR");
         const int values = b.Floats({0, 0, 0, 1, 1, 1, 2, 2, 2}, "VEC3");
         b.Json()["animations"] = {{{"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}},
                                    {"samplers", {{{"input", times}, {"output", values}}}}}};
         return b.Text();
       }, "not increasing at key 2"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text());
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the file name.
    EXPECT_EQ(error.rfind("test.gltf", 0), 0u) << c.what << ": " << error;
  }
}

TEST(ModelFile, ABinaryFileWithAShortHeaderIsRefused) {
  // The explicit length keeps the zero bytes, at which the literal would otherwise end. The header
  // holds the mark glTF, version 2 and a total length of 0xffff, which is 65535 in little-endian
  // order, while the whole text has only 24 bytes.
  const std::string bytes = std::string("glTF\x02\0\0\0\xff\xff\0\0", 12) + std::string(12, '\0');
  try {
    Parse(bytes);
    FAIL() << "no error";
  } catch (const ModelError& e) {
    EXPECT_NE(std::string(e.what()).find("test.gltf: the header says"), std::string::npos) << e.what();
  }
}

// A skin of two joints: the root turned 90 degrees about Z carries the tip joint, and the
// vertices weighted to it, round the origin.
TEST(ModelPose, TwoJointSkinTurnedNinetyDegreesMovesItsVertices) {
  const auto file = Parse(GltfBuilder::TwoJointSkin().Text());
  const Mat4 root = glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
  // The tip's place is given relative to the root, one unit up, and multiplied by the root so that
  // it turns along. The rotation {1, 0, 0, 0} has w first and means no turn.
  const Mat4 tip = root * Matrix({{0, 1, 0}, {1, 0, 0, 0}, {1, 1, 1}});
  const Mat4 meshWorld(1);
  const std::vector<Mat4> joints = JointMatrices(file->skins[0], {root, tip}, meshWorld);
  const auto& vertices = file->meshes[0].primitives[0].vertices;
  // This vertex rests at (0, 2, 0), and a quarter turn about Z takes it to (-2, 0, 0).
  testing::ExpectNear(SkinPoint(vertices[0], joints), {-2, 0, 0});   // on the tip alone
  testing::ExpectNear(SkinPoint(vertices[1], joints), {-1, 0, 0});   // half and half, both agree
  testing::ExpectNear(SkinPoint(vertices[2], joints), {0, -0.5f, 0});  // on the root alone (at x = -0.5)

  // The tip alone bent back: the shared vertex follows the two joints half each.
  const Mat4 bent = Matrix({{0, 1, 0}, glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1)), {1, 1, 1}});
  const std::vector<Mat4> straight = JointMatrices(file->skins[0], {Mat4(1), bent}, meshWorld);
  // Seen from the tip joint at (0, 1, 0) the vertex is one unit up; the turn by -90 degrees makes
  // that one unit to the right, giving (1, 1, 0).
  testing::ExpectNear(SkinPoint(vertices[0], straight), {1, 1, 0});
  // The shared vertex lies exactly at the tip joint, so neither joint moves it and the blend
  // leaves it in place.
  testing::ExpectNear(SkinPoint(vertices[1], straight), {0, 1, 0});
}

TEST(ModelPose, JointBoxesHoldTheVerticesEachJointMoves) {
  const auto file = Parse(GltfBuilder::TwoJointSkin().Text());
  // The second argument is the number of joints. The vertex at (0, 1, 0) has weight on both joints
  // and therefore counts in both boxes.
  const auto boxes = JointBoxes(file->meshes[0], 2);
  testing::ExpectNear(boxes[0].min, {-0.5f, 0, 0});
  testing::ExpectNear(boxes[0].max, {0, 1, 0});
  testing::ExpectNear(boxes[1].min, {0, 1, 0});
  testing::ExpectNear(boxes[1].max, {0, 2, 0});
}

// Step and linear channels take one value for each of the three keys, cubic ones take three.
ModelChannel Channel(Interpolation interpolation, std::vector<Vec4> values) {
  ModelChannel c;
  c.interpolation = interpolation;
  // The gaps are 1 and 2, so a sampler that ignores the length of a span is caught: linear at time
  // 3 is halfway from 10 to 20, which is 15.
  c.times = {1, 2, 4};
  c.values = std::move(values);
  return c;
}

// At, between and past keyframes, for each interpolation.
TEST(ModelPose, SamplesChannelsAtBetweenAndPastKeys) {
  const ModelChannel step = Channel(Interpolation::Step, {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}});
  const ModelChannel linear = Channel(Interpolation::Linear, {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}});
  // Cubic: in-tangent, value, out-tangent per key; tangents of 0 ease in and out.
  const ModelChannel cubic = Channel(Interpolation::CubicSpline,
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 0, 0}, {4, 0, 0, 0},
       {4, 0, 0, 0}, {20, 0, 0, 0}, {0, 0, 0, 0}});
  struct Case {
    const ModelChannel* channel;
    float time, expected;
  };
  const Case cases[] = {
      {&step, 0, 0},     {&step, 1, 0},     {&step, 1.99f, 0},  {&step, 2, 10},  {&step, 3, 10},
      {&step, 4, 20},    {&step, 9, 20},    {&linear, 0.5f, 0}, {&linear, 1.5f, 5}, {&linear, 2, 10},
      {&linear, 3, 15},  {&linear, 5, 20},  {&cubic, 1, 0},     {&cubic, 1.5f, 5}, {&cubic, 2, 10},
      // Between 2 and 4 (span 2): p0 10, m0 4 * 2, p1 20, m1 4 * 2; at t = 0.5:
      // 0.5 * 10 + 0.125 * 8 + 0.5 * 20 - 0.125 * 8 = 15; at t = 0.25: 0.84375 * 10 + 0.140625 * 8
      // + 0.15625 * 20 - 0.046875 * 8 = 12.3125.
      {&cubic, 3, 15},   {&cubic, 2.5f, 12.3125f}, {&cubic, 4, 20}, {&cubic, 6, 20},
  };
  // Times before the first key give the first value and times after the last key the last one. A
  // step channel holds its value until the next key is reached, so 1.99 still gives 0 and 2 gives
  // 10.
  for (const Case& c : cases)
    EXPECT_NEAR(SampleChannel(*c.channel, c.time).x, c.expected, 1e-4f)
        << static_cast<int>(c.channel->interpolation) << " at " << c.time;
}

TEST(ModelPose, RotationsInterpolateAlongTheShorterArc) {
  ModelChannel c;
  c.path = ChannelPath::Rotation;
  c.times = {0, 1};
  const Quat a = glm::angleAxis(glm::radians(10.0f), Vec3(0, 1, 0));
  // Negating all four parts keeps the rotation but puts it on the far side, so blending the raw
  // values would go the long way round. Halfway along the short way between 10 and 50 degrees lies
  // 30.
  const Quat b = -glm::angleAxis(glm::radians(50.0f), Vec3(0, 1, 0));  // the same turn, negated
  c.values = {{a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}};
  const Vec4 v = SampleChannel(c, 0.5f);
  // Channel values are stored as x, y, z, w, while the quaternion constructor takes w first.
  const float degrees = glm::degrees(glm::angle(Quat(v.w, v.x, v.y, v.z)));
  EXPECT_NEAR(degrees, 30, 1e-3f);
}

}  // namespace
}  // namespace gloam
