// A skinned model drawn on the GPU: a strip of two joints bent at its middle shows where its
// joints took it, is culled by where its joints took it rather than by its rest pose, and casts
// the shadow of its pose.

#include "gl_fixture.h"
#include "tests/support/gltf_builder.h"

#include <glm/gtc/quaternion.hpp>

namespace gloam::testing {
namespace {

// A glowing strip 0.3 wide from y = 0 to y = 2 facing the camera, its lower half on "Root", its
// upper half on "Tip" (at y = 1).
std::shared_ptr<const ModelFile> Strip() {
  GltfBuilder b;
  const int positions = b.Floats({-0.15f, 0, 0, 0.15f, 0, 0, -0.15f, 1, 0, 0.15f, 1, 0, -0.15f, 2, 0, 0.15f, 2, 0}, "VEC3");
  const int joints = b.Joints({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  const int weights = b.Floats({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
  const int indices = b.Indices({0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4});
  b.Mesh({{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}, indices, 0);
  b.Json()["materials"] = {{{"doubleSided", true}, {"emissiveFactor", {1, 1, 1}},
                            {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 0, 1}}}}}};
  const int inverseBind = b.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1}, "MAT4");
  b.Root(b.Node({{"name", "Root"}, {"children", {1}}}));
  b.Node({{"name", "Tip"}, {"translation", {0, 1, 0}}});
  b.Root(b.Node({{"name", "Strip"}, {"mesh", 0}, {"skin", 0}}));
  b.Json()["skins"] = {{{"joints", {0, 1}}, {"inverseBindMatrices", inverseBind}}};
  return ParseModelFile(b.Text(), "strip.gltf", {});
}

class GlSkinnedTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    render->Settings().fog.enabled = false;
    render->Settings().ambient = {0, 0, 0, 1};
    SceneObject& o = world->CreateObject("Figure");
    o.Activate(false);
    o.AddComponent<Model>()->file = {"strip.gltf", Strip()};
    o.Activate(true);
    tip = world->Find("Figure/Root/Tip");
  }
  static std::pair<int, int> pixel(const Vec3& p) {
    const Vec3 v = Camera::Viewer()->WorldToView(p);
    return {static_cast<int>(v.x * 320), static_cast<int>((1 - v.y) * 180)};
  }
  SceneObject* tip = nullptr;
};

TEST_F(GlSkinnedTest, AStripBendsWhereItsJointTurns) {
  AddCamera({0, 1, -4}, {0, 0, 0}, 60).backgroundColor = {0, 0, 0, 1};
  ASSERT_NE(tip, nullptr);
  const auto [ux, uy] = pixel({0, 1.6f, 0});    // the upper half, straight
  const auto [sx, sy] = pixel({0.6f, 1, 0});    // where it lies once bent to +X
  const Image straight = RenderFrame();
  EXPECT_GT(Brightness(straight, ux, uy, 1), 200);
  EXPECT_LT(Brightness(straight, sx, sy, 1), 10);

  tip->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1)));
  const Image bent = RenderFrame();
  Keep(bent, "skinned_strip_bent");
  EXPECT_LT(Brightness(bent, ux, uy, 1), 10);
  EXPECT_GT(Brightness(bent, sx, sy, 1), 200);
  EXPECT_GT(Brightness(bent, pixel({0, 0.5f, 0}).first, pixel({0, 0.5f, 0}).second, 1), 200);  // the lower half stays
}

// A narrow view beside the strip: its rest pose lies wholly outside, its bent half inside.
TEST_F(GlSkinnedTest, AStripBentIntoViewIsDrawn) {
  AddCamera({0.8f, 1, -1}, {0, 0, 0}, 20).backgroundColor = {0, 0, 0, 1};
  tip->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1)));
  const Image frame = RenderFrame();
  const auto [x, y] = pixel({0.8f, 1, 0});
  EXPECT_GT(Brightness(frame, x, y, 1), 200);
}

// Lit from above, the upright strip is nearly edge-on to the light; its upper half bent flat over
// the floor shades the patch below it, seen from the side.
TEST_F(GlSkinnedTest, ABentStripShadowsTheFloorBelowIt) {
  AddCamera({3, 3, 0.6f}, {45, -90, 0}, 60).backgroundColor = {0, 0, 0, 1};  // from the side
  AddSpot({0, 4, 0.5f}, {90, 0, 0}, 3, 10, 70).shadows = ShadowMode::Soft;
  AddMesh("Floor", PrimitiveMesh::Plane, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  const auto [fx, fy] = pixel({0, 0, 0.6f});    // under the bent half
  const auto [cx, cy] = pixel({0, 0, 2});        // beyond it
  const Image straight = RenderFrame();
  tip->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
  const Image bent = RenderFrame();
  Keep(bent, "skinned_strip_shadow");
  EXPECT_GT(Brightness(straight, fx, fy), 60);
  EXPECT_LT(Brightness(bent, fx, fy), Brightness(straight, fx, fy) * 0.3f);
  EXPECT_NEAR(Brightness(bent, cx, cy), Brightness(straight, cx, cy), 8);
}

}  // namespace
}  // namespace gloam::testing
