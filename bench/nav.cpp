// Navigation on the shipped game scene: building its navmesh, one path query, and whole
// headless frames with 0, 20 and 200 agents chasing a target that walks a loop round the room
// (each agent's destination is set every frame, as a haunting sets it to the player). The same
// chase run by Detour's crowd instead of NavAgent shows what the crowd would cost.

#include "engine/audio.h"
#include "engine/level.h"
#include "engine/nav.h"
#include "engine/nav/level_geometry.h"
#include "engine/physics.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace gloam {
namespace {

constexpr float kDt = 1.0f / 60;

// The game scene after its introduction, headless and silent.
struct GameScene {
  GameScene() {
    content::SetRoot(GLOAM_SOURCE_DIR "/content");
    AudioSystem::SetBackend(AudioBackend::Silent);
    world.SetSceneSource(&source);
    world.LoadScene("gameScene");
    for (int f = 0; f < 60 * 9; ++f) world.Frame(kDt);
  }
  NavSystem& Nav() { return world.Get<NavSystem>(); }
  World world;
  LevelLoader source;
};

// A loop round the ground floor at walking pace.
Vec3 Target(double time) {
  const double angle = time * 2.0 / 9.0;
  return {static_cast<float>(9 * std::cos(angle)), 0, static_cast<float>(9 * std::sin(angle))};
}

// Spawn points spread over the ground floor, `count` of them on the mesh.
std::vector<Vec3> Spawns(const NavMesh& mesh, int count) {
  std::vector<Vec3> out;
  for (int i = 0; static_cast<int>(out.size()) < count && i < 100000; ++i) {
    const Vec3 p{-13.5f + static_cast<float>((i * 7) % 28), 0,
                 -13.5f + static_cast<float>((i * 13 / 28 * 3) % 28)};
    const NavPoint on = mesh.Nearest(p, NavSystem::kQueryHalfExtents);
    if (on.poly) out.push_back(on.position);
  }
  return out;
}

void BM_BuildGameSceneNavmesh(benchmark::State& state) {
  GameScene scene;
  const NavSettings settings = *scene.Nav().Settings();
  int polygons = 0;
  for (auto _ : state) {
    NavMesh mesh;
    mesh.Build(CollectStaticGeometry(scene.world), settings);
    polygons = mesh.PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildGameSceneNavmesh)->Unit(benchmark::kMillisecond);

// A square level `state.range(0)` metres wide, walls 3 m high every 5 m in both directions (with
// gaps), to see how a single-piece build grows with the level.
void BM_BuildLevelOfSize(benchmark::State& state) {
  World world;
  world.ResetScene("Large");
  const float size = static_cast<float>(state.range(0));
  auto box = [&](const Vec3& centre, const Vec3& extent) {
    SceneObject& object = world.CreateObject("Box");
    object.transform().SetPosition(centre);
    world.BeginBatch();
    object.AddComponent<BoxCollider>()->SetSize(extent);
    world.EndBatch();
  };
  box({0, -0.5f, 0}, {size, 1, size});
  for (float x = -size / 2 + 5; x < size / 2; x += 5)
    for (float z = -size / 2 + 2.5f; z < size / 2; z += 5) box({x, 1.5f, z}, {0.2f, 3, 3});
  int polygons = 0;
  for (auto _ : state) {
    NavMesh mesh;
    mesh.Build(CollectStaticGeometry(world), NavSettings{});
    polygons = mesh.PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildLevelOfSize)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
  GameScene scene;
  const NavMesh& mesh = scene.Nav().Mesh();
  const std::vector<Vec3> points = Spawns(mesh, 64);
  std::size_t i = 0, complete = 0, queries = 0;
  for (auto _ : state) {
    const NavPath path = mesh.FindPath(points[i % points.size()], points[(i * 7 + 3) % points.size()],
                                       NavSystem::kQueryHalfExtents);
    complete += path.status == NavPathStatus::Complete;
    ++queries;
    ++i;
  }
  state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(queries);
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

void BM_FrameWithChasingAgents(benchmark::State& state) {
  GameScene scene;
  std::vector<NavAgent*> agents;
  for (const Vec3& at : Spawns(scene.Nav().Mesh(), static_cast<int>(state.range(0)))) {
    SceneObject& object = scene.world.CreateObject("Chaser");
    object.transform().SetPosition(at);
    NavAgent* agent = object.AddComponent<NavAgent>();
    agent->speed = 2.2f;
    agents.push_back(agent);
  }
  for (auto _ : state) {
    const Vec3 target = Target(scene.world.time().time);
    for (NavAgent* agent : agents) agent->SetDestination(target);
    scene.world.Frame(kDt);
  }
}
BENCHMARK(BM_FrameWithChasingAgents)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same chase by dtCrowd, re-targeted as often as NavAgent re-paths; the frame's other work
// is the game scene's, as above.
void BM_FrameWithChasingCrowd(benchmark::State& state) {
  GameScene scene;
  const NavMesh& mesh = scene.Nav().Mesh();
  const std::vector<Vec3> spawns = Spawns(mesh, static_cast<int>(state.range(0)));
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(static_cast<int>(spawns.size()), 0.5f, mesh.Detour());
  dtCrowdAgentParams params{};
  params.radius = 0.4f;
  params.height = 1.8f;
  params.maxAcceleration = 8;
  params.maxSpeed = 2.2f;
  params.collisionQueryRange = 2.4f;
  params.pathOptimizationRange = 12;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  std::vector<int> ids;
  for (const Vec3& at : spawns) ids.push_back(crowd->addAgent(&at.x, &params));
  double lastTarget = -1;
  for (auto _ : state) {
    const double now = scene.world.time().time;
    if (now - lastTarget >= NavAgent::kRepathInterval) {
      const NavPoint target = mesh.Nearest(Target(now), NavSystem::kQueryHalfExtents);
      for (int id : ids) crowd->requestMoveTarget(id, target.poly, &target.position.x);
      lastTarget = now;
    }
    crowd->update(kDt, nullptr);
    scene.world.Frame(kDt);
  }
}
BENCHMARK(BM_FrameWithChasingCrowd)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam

BENCHMARK_MAIN();
