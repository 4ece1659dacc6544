// Drawing the shipped levels at 1280 x 720 offscreen, as a player sees them once the introduction
// is over and the flashlight is on. Run it pinned (taskset -c 0,1 with LP_NUM_THREADS=2) for the
// two-core figure. Besides frames per second it reports the CPU time of all of the process's
// threads per frame (llvmpipe draws on several), which a loaded machine disturbs less.

#include "engine/level.h"
#include "engine/render.h"
#include "game/movement/PlayerController.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace gloam {
namespace {

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A shipped level loaded into a World that draws offscreen at 1280 x 720, run past the
// introduction without drawing.
struct DrawnLevel {
  explicit DrawnLevel(const char* scene) : render(world.Get<RenderSystem>()) {
    content::SetRoot(GLOAM_SOURCE_DIR "/content");
    world.screen() = {1280, 720};
    world.SetSceneSource(&source);
    render.StartDrawing(RenderSystem::Output::Offscreen);
    render.SetDrawOnDemand(true);
    world.LoadScene(scene);
    for (int f = 0; f < 60 * 10; ++f) world.Frame(1.0f / 60);
  }
  ~DrawnLevel() { render.StopDrawing(); }

  World world;
  LevelLoader source;
  RenderSystem& render;
};

std::unique_ptr<OffscreenContext> ContextOrSkip(benchmark::State& state) {
  std::string why;
  auto context = OffscreenContext::Create(why);
  if (!context) state.SkipWithError(("no OpenGL context: " + why).c_str());
  return context;
}

// `scale`: the render scale the scene is drawn at (the overlay at full size).
void DrawLevel(benchmark::State& state, const char* scene, float scale) {
  const auto context = ContextOrSkip(state);
  if (!context) return;
  DrawnLevel level(scene);
  World& world = level.world;
  level.render.SetDrawOnDemand(false);
  level.render.SetRenderScale(scale);
  const auto firstStart = std::chrono::steady_clock::now();
  world.Frame(1.0f / 60);  // compiles the programs it needs
  glFinish();
  const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - firstStart;
  for (int f = 0; f < 10; ++f) world.Frame(1.0f / 60);
  glFinish();
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    world.Frame(1.0f / 60);
    glFinish();  // the frame is drawn, not just queued
  }
  state.counters["cpuMsPerFrame"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["firstFrameMs"] = first.count();
  state.counters["drawCalls"] = level.render.LastFrameStats().drawCalls;
  state.counters["triangles"] = static_cast<double>(level.render.LastFrameStats().triangles);
}

// Places in the house the player passes (feet), each looked at in four directions.
struct View {
  const char* room;
  Vec3 feet;
};
constexpr View kHouseViews[] = {
    {"bedroom", {4.2f, 3.5f, 8.3f}},    {"upper hallway", {8, 3.5f, 1.8f}}, {"nursery", {14.5f, 3.5f, 7.5f}},
    {"kitchen", {5, 0, 4.3f}},          {"living room", {3.1f, 0, -5.2f}},  {"hall", {8.5f, 0, 0}},
    {"cellar", {23, -3.5f, 4.2f}},      {"study", {24.4f, 3.5f, 7.5f}},     {"attic", {16, 7, -4.8f}}};

// The house drawn from every view in turn (one view and direction an iteration): the most draw
// calls any of them takes, besides the mean frame.
void DrawHouseViews(benchmark::State& state) {
  const auto context = ContextOrSkip(state);
  if (!context) return;
  DrawnLevel level("startScene");
  World& world = level.world;
  level.render.SetDrawOnDemand(false);
  SceneObject* player = world.Find("Player");
  auto* controller = player ? player->Get<game::PlayerController>() : nullptr;
  if (!controller) {
    state.SkipWithError("the house has no Player");
    return;
  }
  int most = 0, view = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    const View& v = kHouseViews[(view / 4) % std::size(kHouseViews)];
    player->transform().SetPosition(v.feet);
    controller->lookX = 90.0f * static_cast<float>(view % 4);
    ++view;
    world.Frame(1.0f / 60);
    glFinish();
    most = std::max(most, level.render.LastFrameStats().drawCalls);
  }
  state.counters["cpuMsPerFrame"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["mostDrawCalls"] = most;
}
BENCHMARK(DrawHouseViews)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(36 * 3);

// A playtest's screenshot of the test level: writing the PNG of a drawn 1280 x 720 frame.
void SaveScreenshot(benchmark::State& state) {
  const auto context = ContextOrSkip(state);
  if (!context) return;
  const std::optional<Image> frame = DrawnLevel("testLevel").render.ReadFrame();
  const auto file = std::filesystem::temp_directory_path() / "gloam_bench_screenshot.png";
  std::string error;
  for (auto _ : state)
    if (!frame || !frame->SavePng(file, error)) state.SkipWithError(error.c_str());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(SaveScreenshot)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(DrawLevel, gameScene, "startScene", 1.0f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawLevel, gameScene_scale75, "startScene", 0.75f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawLevel, gameScene_scale50, "startScene", 0.5f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawLevel, testLevel, "testLevel", 1.0f)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gloam

BENCHMARK_MAIN();
