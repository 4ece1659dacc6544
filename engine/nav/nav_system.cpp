/*
 * Keeps the scene's navmesh and steps its agents. Loading a scene or calling SetSettings only
 * marks a build as due; the first Mesh call afterwards does the work, and both Step and FindPath
 * go through it. Colliders added between the request and that call are therefore still collected,
 * while later changes need another SetSettings.
 */
#include "engine/nav/nav_system.h"

#include <chrono>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/nav/level_geometry.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/render_system.h"

namespace gloam {

namespace {
// Before physics, which steps in the same phase at 100.
const SystemRegistrar<NavSystem> registrar(50);
}  // namespace

NavSystem::NavSystem(World& world) : System(world) {}
NavSystem::~NavSystem() = default;

void NavSystem::OnSceneLoaded() {
  // Taking the value out leaves sceneSettings_ empty, so a following scene without the section
  // does not inherit these settings.
  settings_ = std::exchange(sceneSettings_, std::nullopt);
  buildDue_ = settings_.has_value();
  warnedNoMesh_ = false;
  mesh_.Clear();
  meshEdges_.clear();
}

void NavSystem::SetSettings(const NavSettings& settings) {
  settings_ = settings;
  buildDue_ = true;
}

void NavSystem::BuildIfDue() {
  if (!buildDue_) return;
  // Cleared before the build, so that a failed one is reported once and not tried again every
  // frame.
  buildDue_ = false;
  const auto start = std::chrono::steady_clock::now();
  const LevelGeometry geometry = CollectStaticGeometry(world());
  // The dereference holds because buildDue_ becomes true only where settings_ has a value.
  const std::string problem = mesh_.Build(geometry, *settings_);
  meshEdges_ = mesh_.PolygonEdges();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!problem.empty()) {
    world().log().Line("Navmesh is empty: " + problem + "; agents stand still");
    // The line above already says that agents stand still, so Step need not add its own.
    warnedNoMesh_ = true;
    return;
  }
  char line[128];
  std::snprintf(line, sizeof line, "Navmesh built in %.1f ms: %d polygons from %d triangles", ms,
                mesh_.PolygonCount(), geometry.TriangleCount());
  world().log().Line(line);
}

const NavMesh& NavSystem::Mesh() {
  BuildIfDue();
  return mesh_;
}

NavPath NavSystem::FindPath(const Vec3& from, const Vec3& to) {
  return Mesh().FindPath(from, to, kQueryHalfExtents);
}

void NavSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Simulate) return;
  // The mesh is built in the scene's first frame, once every collider has joined the world.
  const NavMesh& mesh = Mesh();
  // Comes before the return below, so the mesh is drawn even in a scene without agents.
  if (debugDraw_) SubmitDebugLines();
  if (agents_.empty()) return;
  if (mesh.Empty() && !warnedNoMesh_) {
    world().log().Line("Navigation: the scene has no \"navigation\" section; agents stand still");
    warnedNoMesh_ = true;
  }
  const float frameTime = world().clock().frameTime;
  const double now = world().clock().time;
  for (NavAgent* agent : agents_) agent->Step(mesh, frameTime, now);
}

void NavSystem::SubmitDebugLines() const {
  constexpr Vec3 kLift{0, 0.05f, 0};  // clear of the floor the mesh lies on
  constexpr Color kMesh{0.1f, 0.85f, 1, 0.8f}, kAgent{1, 0.2f, 0.15f, 1}, kPath{1, 0.6f, 0.1f, 1};
  DebugLines lines;
  for (std::size_t i = 0; i + 1 < meshEdges_.size(); i += 2)
    lines.push_back({meshEdges_[i] + kLift, meshEdges_[i + 1] + kLift, kMesh});
  for (const NavAgent* agent : agents_) {
    const Vec3 at = agent->transform().Position();
    lines.push_back({at, at + Vec3(0, agent->height, 0), kAgent});
    // The rest of the path starts at the agent, and each segment begins where the last one ended;
    // corners before NextCorner are left out.
    Vec3 from = at + kLift;
    const std::vector<Vec3>& corners = agent->Path().corners;
    for (std::size_t i = agent->NextCorner(); i < corners.size(); ++i) {
      lines.push_back({from, corners[i] + kLift, kPath});
      from = corners[i] + kLift;
    }
  }
  world().Get<RenderSystem>().SubmitDebugLines(std::move(lines));
}

void NavSystem::Add(NavAgent& agent) { agents_.push_back(&agent); }

void NavSystem::Drop(const NavAgent& agent) { std::erase(agents_, &agent); }

}  // namespace gloam
