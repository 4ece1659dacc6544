#pragma once
// One scene's navmesh (module-internal): built in one piece by Recast from the level's static
// triangles, queried through Detour. An empty mesh (nothing walkable, or a build that failed)
// answers every query as "no polygon here".

#include "engine/core/math.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/surface_heights.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gloam {

struct LevelGeometry;

// A point on the mesh and the polygon it lies on; poly 0 means none.
struct NavPoint {
  Vec3 position{0, 0, 0};
  dtPolyRef poly = 0;
};

class NavMesh {
 public:
  // Polygons a path may cross; longer paths end partial.
  static constexpr int kMaxPathPolys = 512;

  NavMesh() = default;
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh. Returns "" on success, else why the mesh stays empty.
  std::string Build(const LevelGeometry& geometry, const NavSettings& settings);
  void Clear();
  // Changes whenever the mesh is cleared or rebuilt: polygon references of an older one are void.
  std::uint64_t Generation() const { return generation_; }
  bool Empty() const { return query_ == nullptr; }
  int PolygonCount() const;

  // The nearest point on the mesh within `halfExtents` of `position`.
  NavPoint Nearest(const Vec3& position, const Vec3& halfExtents) const;
  NavPath FindPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents) const;
  NavPath FindPath(const NavPoint& from, const NavPoint& to) const;
  // Slides from `from` towards `to` over the mesh surface, stopping at its edges; the result
  // lies on the mesh at the surface's height.
  NavPoint MoveAlongSurface(const NavPoint& from, const Vec3& to) const;
  // Where something standing at a point of the mesh has its feet: on the level's own floor under
  // it (the mesh lies up to a voxel cell above that), else at the point itself.
  Vec3 Ground(const NavPoint& point) const;
  // Every polygon's outline, as pairs of points (for debug drawing).
  std::vector<Vec3> PolygonEdges() const;
  // The Detour mesh, for tools that drive Detour directly (the benchmark's crowd); null if empty.
  dtNavMesh* Detour() const { return mesh_; }

 private:
  std::uint64_t generation_ = 0;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  SurfaceHeights surfaces_;
  float groundAbove_ = 0, groundBelow_ = 0;  // how far from the mesh the floor is looked for
  std::string StartQueries();
};

}  // namespace gloam
