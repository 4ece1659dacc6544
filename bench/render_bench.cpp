// Drawing a furnished, fogged room at 1280 x 720 offscreen, with the flashlight's shadow map and
// the post-processing pass each on or off. No GPU is needed (Mesa's llvmpipe draws on the CPU).

#include "engine/render.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>

namespace gloam {
namespace {

void AddMesh(World& world, PrimitiveMesh mesh, const Vec3& position, const Vec3& scale, const Color& color,
             const char* texture = "") {
  SceneObject& o = world.CreateObject("Mesh");
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  Model* r = o.AddComponent<Model>();
  r->mesh = mesh;
  r->color = color;
  r->texture = {texture};
}

// A room 8 m wide and 16 m deep with crates, pillars and a few round things in it.
void BuildRoom(World& world, bool shadows, bool post) {
  const Color wall{0.7f, 0.66f, 0.6f, 1};
  AddMesh(world, PrimitiveMesh::Box, {0, -0.1f, 0}, {8, 0.2f, 16}, wall, "wood");
  AddMesh(world, PrimitiveMesh::Box, {0, 3.1f, 0}, {8, 0.2f, 16}, wall, "concrete");
  AddMesh(world, PrimitiveMesh::Box, {-4.1f, 1.5f, 0}, {0.2f, 3, 16}, wall, "wallpaper");
  AddMesh(world, PrimitiveMesh::Box, {4.1f, 1.5f, 0}, {0.2f, 3, 16}, wall, "wallpaper");
  AddMesh(world, PrimitiveMesh::Box, {0, 1.5f, 8.1f}, {8, 3, 0.2f}, wall, "wallpaper");
  AddMesh(world, PrimitiveMesh::Box, {0, 1.5f, -8.1f}, {8, 3, 0.2f}, wall, "wallpaper");
  for (int i = 0; i < 6; ++i) {
    const float z = -6.0f + 2.4f * static_cast<float>(i);
    AddMesh(world, PrimitiveMesh::Cylinder, {-2.5f, 1.5f, z}, {0.4f, 1.5f, 0.4f}, {0.5f, 0.5f, 0.5f, 1}, "concrete");
    AddMesh(world, PrimitiveMesh::Box, {2.5f, 0.4f, z}, {0.8f, 0.8f, 0.8f}, {0.6f, 0.45f, 0.3f, 1}, "wood");
    AddMesh(world, PrimitiveMesh::Sphere, {2.5f, 1.1f, z}, {0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.75f, 1});
    AddMesh(world, PrimitiveMesh::Capsule, {0.8f, 1.0f, z + 1}, {0.5f, 0.5f, 0.5f}, {0.3f, 0.3f, 0.35f, 1});
  }
  SceneObject& eye = world.CreateObject("Camera");
  eye.transform().SetLocalPosition({0, 1.6f, -7});
  eye.transform().SetLocalEulerAngles({8, 0, 0});
  Camera* view = eye.AddComponent<Camera>();
  view->main = true;
  view->nearClip = 0.05f;
  eye.AddComponent<PostProcessLayer>()->SetEnabled(post);
  Light* flashlight = eye.AddComponent<Light>();
  flashlight->intensity = 3;
  flashlight->range = 14;
  flashlight->coneAngle = 50;
  flashlight->shadows = shadows ? ShadowMode::Soft : ShadowMode::None;
  for (float z : {-3.0f, 4.0f}) {
    SceneObject& bulb = world.CreateObject("Bulb");
    bulb.transform().SetLocalPosition({0, 2.8f, z});
    Light* l = bulb.AddComponent<Light>();
    l->type = LightType::Point;
    l->intensity = 0.6f;
    l->range = 6;
    l->color = {1, 0.8f, 0.6f, 1};
  }
  RenderSettings& s = RenderSettings::Of(world);
  s.ambient = {0.03f, 0.03f, 0.04f, 1};
  s.fog = {true, {0.01f, 0.01f, 0.015f, 1}, 2, 14};
}

void RenderRoom(benchmark::State& state) {
  std::string why;
  const auto context = OffscreenContext::Create(why);
  if (!context) {
    state.SkipWithError(("no OpenGL context: " + why).c_str());
    return;
  }
  {
    World world;
    world.screen() = {1280, 720};
    world.ResetScene("bench");
    BuildRoom(world, state.range(0) != 0, state.range(1) != 0);
    RenderSystem& render = world.Get<RenderSystem>();
    render.StartDrawing(RenderSystem::Output::Offscreen);
    // The first frame compiles the programs it needs (hundreds of milliseconds with the post pass):
    // timed apart, so the loop measures drawing alone.
    const auto firstStart = std::chrono::steady_clock::now();
    world.Frame(1.0f / 60.0f);
    glFinish();
    const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - firstStart;
    for (auto _ : state) {
      world.Frame(1.0f / 60.0f);
      glFinish();  // the frame is drawn, not just queued
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(render.LastFrameStats().triangles);
    state.counters["firstFrameMs"] = first.count();
    render.StopDrawing();
  }
}
BENCHMARK(RenderRoom)->ArgNames({"shadows", "post"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gloam

BENCHMARK_MAIN();
