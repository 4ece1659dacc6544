// The shipped levels headless, as tests and playtests run them: the cost of start-up (loading
// the scene until its first frame is done, silent audio) and of a frame once the introduction is
// over. No drawing (see level_render.cpp for that).

#include "engine/audio.h"
#include "engine/level.h"

#include <benchmark/benchmark.h>

namespace gloam {
namespace {

constexpr float kDt = 1.0f / 60;

void StartUp(benchmark::State& state, const char* scene) {
  content::SetRoot(GLOAM_SOURCE_DIR "/content");
  AudioSystem::SetBackend(AudioBackend::Silent);
  for (auto _ : state) {
    World world;
    LevelLoader source;
    world.SetSceneSource(&source);
    world.LoadScene(scene);
    world.Frame(kDt);
    if (world.ActiveScene().Name() == "startScene") world.Frame(kDt);  // it hands over to the game scene
    benchmark::DoNotOptimize(world.AllObjects().size());
  }
}
BENCHMARK_CAPTURE(StartUp, gameScene, "startScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, testLevel, "testLevel")->Unit(benchmark::kMillisecond);

void Frame(benchmark::State& state, const char* scene) {
  content::SetRoot(GLOAM_SOURCE_DIR "/content");
  AudioSystem::SetBackend(AudioBackend::Silent);
  World world;
  LevelLoader source;
  world.SetSceneSource(&source);
  world.LoadScene(scene);
  for (int f = 0; f < 60 * 10; ++f) world.Frame(kDt);  // past the introduction
  for (auto _ : state) world.Frame(kDt);
}
BENCHMARK_CAPTURE(Frame, gameScene, "startScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, testLevel, "testLevel")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam

BENCHMARK_MAIN();
