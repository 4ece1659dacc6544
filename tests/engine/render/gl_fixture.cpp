/*
 * Gives the rendering tests an offscreen OpenGL context, a world with a 320 x 180 screen, and
 * helpers to fill a scene, draw it and measure the picture. SetUp builds context, world and render
 * system in that order, and TearDown undoes them in reverse. A test adds objects, calls
 * RenderFrame, and then judges pixels directly or through Brightness.
 */
#include "gl_fixture.h"

#include "tests/support/gl_required.h"

#include <filesystem>

namespace gloam::testing {

void GlTest::SetUp() {
  std::string why;
  context = OffscreenContext::Create(why);
  if (!context) {
    // Leaves only this SetUp, so a derived fixture has to ask IsSkipped before it uses world or
    // render.
    GLOAM_SKIP_WITHOUT_GL("no OpenGL context can be made here: " << why);
  }
  world = std::make_unique<World>();
  world->screen() = {320, 180};
  world->ResetScene("GlTest");
  render = &world->Get<RenderSystem>();
  render->StartDrawing(RenderSystem::Output::Offscreen);
}

void GlTest::TearDown() {
  // The render system belongs to the world, so it must stop before the world goes; the context
  // goes last, since GL objects can only be deleted while it exists. After a skipped SetUp there
  // is nothing to stop.
  if (render) render->StopDrawing();
  world.reset();
  context.reset();
}

Model& GlTest::AddMesh(const std::string& name, PrimitiveMesh mesh, const Vec3& position,
                       const Vec3& scale, const Color& color) {
  SceneObject& o = world->CreateObject(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  Model* r = o.AddComponent<Model>();
  r->mesh = mesh;
  r->color = color;
  return *r;
}

Camera& GlTest::AddCamera(const Vec3& position, const Vec3& euler, float fieldOfView) {
  SceneObject& o = world->CreateObject("Camera");
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  Camera* c = o.AddComponent<Camera>();
  c->main = true;
  c->fieldOfView = fieldOfView;
  c->nearClip = 0.05f;
  return *c;
}

Light& GlTest::AddSpot(const Vec3& position, const Vec3& euler, float intensity, float range, float angle) {
  SceneObject& o = world->CreateObject("Spot");
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  // Settings not given here, such as shadows, can be changed through the returned reference, even
  // the type.
  Light* l = o.AddComponent<Light>();
  l->type = LightType::Spot;
  l->intensity = intensity;
  l->range = range;
  l->coneAngle = angle;
  return *l;
}

// Size is the clear space inside: the slabs lie outside it and meet at their edges. For {6, 3, 14}
// the floor is centred at y = -0.1 with its top at 0, and the left wall at x = -3.1 with its inner
// face at -3. Tiling follows the size, here 3 x 7 on the floor, so the texture keeps its scale in
// larger rooms.
void GlTest::AddRoom(const Vec3& size) {
  const Color wall{0.8f, 0.78f, 0.72f, 1};
  const float t = 0.2f;
  auto part = [&](const char* name, const Vec3& position, const Vec3& scale, const char* texture,
                  const Vec2& tiling) {
    Model& r = AddMesh(name, PrimitiveMesh::Box, position, scale, wall);
    r.texture = {texture};
    r.tiling = tiling;
  };
  part("Floor", {0, -t / 2, 0}, {size.x, t, size.z}, "wood", {size.x / 2, size.z / 2});
  part("Ceiling", {0, size.y + t / 2, 0}, {size.x, t, size.z}, "concrete", {size.x / 3, size.z / 3});
  part("WallLeft", {-size.x / 2 - t / 2, size.y / 2, 0}, {t, size.y, size.z}, "wallpaper", {size.z / 2, 1});
  part("WallRight", {size.x / 2 + t / 2, size.y / 2, 0}, {t, size.y, size.z}, "wallpaper", {size.z / 2, 1});
  part("WallFar", {0, size.y / 2, size.z / 2 + t / 2}, {size.x, size.y, t}, "wallpaper", {size.x / 2, 1});
  part("WallNear", {0, size.y / 2, -size.z / 2 - t / 2}, {size.x, size.y, t}, "wallpaper", {size.x / 2, 1});
}

Image GlTest::RenderFrame() {
  // Every call also advances the world by 1/60 s, so two pictures in one test are of successive
  // moments.
  world->Frame(1.0f / 60.0f);
  auto image = render->ReadFrame();
  EXPECT_TRUE(image.has_value());
  // A failed read is recorded above without stopping the test, which goes on with an empty image.
  return image ? *image : Image();
}

float GlTest::Brightness(const Image& image, int x, int y, int radius) {
  float sum = 0;
  int n = 0;
  for (int j = y - radius; j <= y + radius; ++j)
    for (int i = x - radius; i <= x + radius; ++i) {
      // Pixels outside the image are left out of the average: radius 1 at corner (0, 0) averages 4
      // pixels, not 9. With none inside, the result is 0.
      if (i < 0 || j < 0 || i >= image.width || j >= image.height) continue;
      const std::uint8_t* p = image.At(i, j);
      sum += (p[0] + p[1] + p[2]) / 3.0f;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : 0;
}

void GlTest::Keep(const Image& image, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(GLOAM_BINARY_DIR) / "test-output";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string error;
  // Errors here and from creating the folder are dropped, so a picture that cannot be saved does
  // not fail the test.
  image.SavePng(dir / (name + ".png"), error);
}

}  // namespace gloam::testing
