// Navigation on the shipped game scene: building its navmesh, one path query, and whole
// headless frames with 0, 20 and 200 agents chasing a target that goes round the ground floor's
// rooms (each agent's destination is set every frame, as a haunting sets it to the player). The
// same chase run by Detour's crowd instead of NavAgent shows what the crowd would cost.

#include "engine/audio.h"
#include "engine/level.h"
#include "engine/nav.h"
#include "engine/nav/level_geometry.h"
#include "engine/nav/nav_piece.h"
#include "engine/physics.h"

#include <DetourCrowd.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <iterator>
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

// A round of the house's ground floor, a room every four seconds: the hall, the kitchen, the
// living room and the cellar door, each a point of the navmesh.
Vec3 Target(double time) {
  static const Vec3 kRooms[] = {{8.5f, 0, 0}, {5, 0, 4.3f}, {3.1f, 0, -5.2f}, {11, 0, 1.6f}};
  return kRooms[static_cast<std::size_t>(time / 4.0) % std::size(kRooms)];
}

// Spawn points spread over the ground floor (x 0 to 26 m, z -8 to 8 m), `count` of them on the mesh.
std::vector<Vec3> Spawns(const NavMesh& mesh, int count) {
  std::vector<Vec3> out;
  for (int i = 0; static_cast<int>(out.size()) < count && i < 100000; ++i) {
    const Vec3 p{0.5f + static_cast<float>((i * 7) % 26), 0,
                 -7.5f + static_cast<float>((i * 13 / 26 * 3) % 16)};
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

// A square level `size` metres wide, walls 3 m high every 5 m in both directions (with gaps).
LevelGeometry SquareLevel(float size) {
  World world;
  world.ResetScene("Square");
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
  return CollectStaticGeometry(world);
}

// How a single-piece build (what scenes get) grows with the level...
void BM_BuildSinglePiece(benchmark::State& state) {
  const LevelGeometry level = SquareLevel(static_cast<float>(state.range(0)));
  int polygons = 0;
  for (auto _ : state) {
    NavMesh mesh;
    mesh.Build(level, NavSettings{});
    polygons = mesh.PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildSinglePiece)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

// ... and a tiled build of the same levels: tiles of 64 cells (16 m) with Recast's border.
void BM_BuildTiled(benchmark::State& state) {
  const LevelGeometry level = SquareLevel(static_cast<float>(state.range(0)));
  const NavSettings settings;
  constexpr int kTileCells = 64;
  const float tile = kTileCells * settings.cellSize;
  Vec3 min, max;
  rcCalcBounds(level.vertices.data(), static_cast<int>(level.vertices.size() / 3), &min.x, &max.x);
  const int across = static_cast<int>(std::ceil((max.x - min.x) / tile));
  const int down = static_cast<int>(std::ceil((max.z - min.z) / tile));
  int polygons = 0;
  for (auto _ : state) {
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
    dtNavMeshParams params{};
    rcVcopy(params.orig, &min.x);
    params.tileWidth = params.tileHeight = tile;
    params.maxTiles = across * down;
    params.maxPolys = 1 << 14;  // 32-bit references: tile and polygon bits share 22
    mesh->init(&params);
    polygons = 0;
    for (int y = 0; y < down; ++y)
      for (int x = 0; x < across; ++x) {
        NavPieceArea area;
        area.min = min + Vec3(static_cast<float>(x) * tile, 0, static_cast<float>(y) * tile);
        area.max = {area.min.x + tile, max.y, area.min.z + tile};
        area.border = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
        area.tileX = x;
        area.tileY = y;
        NavPiece piece;
        if (!BuildNavPiece(level, settings, area, piece).empty()) continue;
        const int size = piece.Size();
        if (dtStatusSucceed(mesh->addTile(piece.Data(), size, DT_TILE_FREE_DATA, 0, nullptr)))
          piece.Release();
      }
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
      const dtMeshTile* t = static_cast<const dtNavMesh&>(*mesh).getTile(i);
      if (t && t->header) polygons += t->header->polyCount;
    }
  }
  state.counters["polygons"] = polygons;
  state.counters["tiles"] = across * down;
}
BENCHMARK(BM_BuildTiled)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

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
    const Vec3 target = Target(scene.world.clock().time);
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
    const double now = scene.world.clock().time;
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
