// house-bench: the fixed first-person workload of ../shared/bench/house-bench.md, built as the
// level bench/house/houseBench.json, run headless for a fixed number of frames. Prints the
// microseconds per frame (mean, p50, p99, max), the CPU time per frame, peak RSS, the set-up
// time and the counters, and checks the counters that must match the reference exactly.
//
//   bench_house_bench [--frames N] [--houses K]
//
// --houses K lays K copies of the house side by side (K times the boxes, triggers, agents,
// tweeners and players) for the scaling figures.

#include "bench/house/house_components.h"
#include "engine/audio.h"
#include "engine/level.h"
#include "engine/nav.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gloam::house {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// References in the level name their objects from the root "House"; a copy gets its own root.
void Rename(Json& value, const std::string& root) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text.rfind("House/", 0) == 0) value = root + text.substr(5);
  } else if (value.is_structured()) {
    for (Json& item : value) Rename(item, root);
  }
}

// The level with `houses` houses on a grid 50 m apart, written beside the original.
std::filesystem::path Houses(const std::filesystem::path& level, int houses) {
  if (houses == 1) return level;
  Json scene = Json::parse(std::ifstream(level));
  Json& objects = scene["objects"];
  const Json house = objects[0];
  const int columns = static_cast<int>(std::ceil(std::sqrt(houses)));
  for (int i = 1; i < houses; ++i) {
    Json copy = house;
    const std::string root = "House " + std::to_string(i + 1);
    copy["name"] = root;
    copy["position"] = {50.0 * (i % columns), 0, 50.0 * (i / columns)};
    Rename(copy, root);
    objects.push_back(std::move(copy));
  }
  const auto path = std::filesystem::temp_directory_path() / ("houseBench_x" + std::to_string(houses) + ".json");
  std::ofstream(path) << scene.dump();
  return path;
}

// The layers of the level's things and what meets what: the player and the agents meet only the
// level, the triggers only the player.
void SetLayers(PhysicsSystem& physics) {
  const int player = layers::Index("TransparentFX"), agent = layers::Index("Water");
  const int trigger = layers::Index("Ignore Raycast"), level = layers::kDefault;
  physics.SetLayersCollide(player, agent, false);
  physics.SetLayersCollide(agent, agent, false);
  for (int other : {level, trigger, agent}) physics.SetLayersCollide(trigger, other, false);
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

int Run(int frames, int houses) {
  content::SetRoot(GLOAM_SOURCE_DIR "/content");
  AudioSystem::SetBackend(AudioBackend::Silent);
  const auto level = Houses(GLOAM_SOURCE_DIR "/bench/house/houseBench.json", houses);

  const auto setupStart = Clock::now();
  World world;
  LevelLoader source;
  world.SetSceneSource(&source);
  SetLayers(world.Get<PhysicsSystem>());
  world.LoadScene(level.string());
  const auto loaded = Clock::now();
  const int polygons = world.Get<NavSystem>().Mesh().PolygonCount();
  const std::chrono::duration<double, std::milli> setup = Clock::now() - setupStart, load = loaded - setupStart;
  UiSystem& ui = world.Get<UiSystem>();

  world.Frame(kDt);  // warm-up
  ui.LastOverlay();
  Counters() = {};
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(frames));
  const double cpuStart = CpuSeconds();
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    world.Frame(kDt);
    ui.LastOverlay();  // the texts are laid out as they would be for drawing
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const double cpu = CpuSeconds() - cpuStart;
  double sum = 0;
  for (double t : times) sum += t;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  int moving = 0, tweeners = 0;
  float leastTravel = 1e9f, mostTravel = 0;
  for (SceneObject* o : world.AllObjects()) {
    if (const auto* t = o->Get<HouseTweener>()) {
      ++tweeners;
      moving += t->Moving();
    }
    if (const auto* a = o->Get<HouseAgent>()) {
      leastTravel = std::min(leastTravel, a->Travelled());
      mostTravel = std::max(mostTravel, a->Travelled());
    }
  }
  const Vec3 end = world.Find("House/Player")->transform().Position();
  const HouseCounters& c = Counters();
  std::printf("house-bench: %d house(s), %d frames, navmesh %d polygons\n", houses, frames, polygons);
  std::printf("  us/frame: mean %.1f  p50 %.1f  p99 %.1f  max %.1f\n", sum / frames, Percentile(times, 0.5),
              Percentile(times, 0.99), Percentile(times, 1.0));
  std::printf("  cpu us/frame %.1f  peak RSS %.1f MiB  set-up %.1f ms (loading %.1f ms)\n", cpu * 1e6 / frames,
              static_cast<double>(usage.ru_maxrss) / 1024, setup.count(), load.count());
  std::printf("  trigger entries %d exits %d tweens completed %d; paths %d (empty %d); ray hits %d, sweep hits %d;"
              " waypoints %d\n", c.triggerEntries, c.triggerExits, c.triggerTweensCompleted, c.pathsComputed,
              c.emptyPaths, c.rayHits, c.sweepHits, c.waypointsReached);
  std::printf("  player ends at (%.2f, %.2f, %.2f); %d/%d tweeners moving; agents travelled %.1f-%.1f m\n", end.x,
              end.y, end.z, moving, tweeners, leastTravel, mostTravel);
  // Agent i re-paths on frames where its tick % 30 == i: 20 agents, 2 in 3 frames.
  const int paths = 20 * houses * (frames / 30), waypoints = houses * (frames * 9 / 3600);
  if (frames % 3600 == 0 && (c.pathsComputed != paths || c.waypointsReached != waypoints)) {
    std::printf("  MISMATCH: the reference computes %d paths and reaches %d waypoints\n", paths, waypoints);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace gloam::house

int main(int argc, char** argv) {
  int frames = 3600, houses = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--frames") frames = std::atoi(argv[i + 1]);
    else if (option == "--houses") houses = std::atoi(argv[i + 1]);
  }
  if (frames <= 0 || houses <= 0) {
    std::fprintf(stderr, "usage: bench_house_bench [--frames N] [--houses K]\n");
    return 2;
  }
  return gloam::house::Run(frames, houses);
}
