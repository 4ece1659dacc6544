/*
 * Owns a scene's Detour mesh with its query object, and answers nearest-point, path and sliding
 * queries on it. Build clears the old mesh, has BuildNavPiece make the data, hands that to Detour
 * and then starts the query object; a failure on the way leaves the mesh empty. Queries test
 * `query_` or the polygon reference first, so an empty mesh gives empty answers. Polygon
 * references hold for one generation only, and callers that keep a NavPoint must compare
 * generations before using it again.
 */
#include "engine/nav/nav_mesh.h"

#include <Recast.h>

#include "engine/nav/level_geometry.h"
#include "engine/nav/nav_piece.h"

namespace gloam {

NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
  ++generation_;
  // The query object points into the mesh, so it goes first. Both calls accept null, which lets
  // Clear run on an empty or half-built mesh.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
  surfaces_.Clear();
}

std::string NavMesh::Build(const LevelGeometry& geometry, const NavSettings& settings) {
  Clear();
  if (geometry.TriangleCount() == 0) return "the scene has no static colliders";
  NavPieceArea whole;
  // Recast writes three floats from each address, so this relies on x, y and z lying next to each
  // other in Vec3.
  rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
               &whole.min.x, &whole.max.x);
  NavPiece piece;
  if (std::string problem = BuildNavPiece(geometry, settings, whole, piece); !problem.empty())
    return problem;
  mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh frees the data once it has taken it. Until then `piece` owns
  // it, hence the Release() only after success; without that call it would be freed twice.
  if (!mesh_ || dtStatusFailed(mesh_->init(piece.Data(), piece.Size(), DT_TILE_FREE_DATA))) {
    Clear();
    return "Detour could not take the mesh";
  }
  piece.Release();  // the mesh frees it now
  surfaces_.Build(geometry);
  // The mesh stands on whole cells above the floor, give or take what its detail may miss.
  groundAbove_ = settings.agentMaxClimb;
  groundBelow_ = settings.agentMaxClimb + settings.cellHeight;
  return StartQueries();
}

std::string NavMesh::StartQueries() {
  query_ = dtAllocNavMeshQuery();
  // 2048 is the limit of search nodes; a search that runs out of them ends with a partial path.
  if (!query_ || dtStatusFailed(query_->init(mesh_, 2048))) {
    Clear();
    return "out of memory for path queries";
  }
  return "";
}

int NavMesh::PolygonCount() const {
  if (!mesh_) return 0;
  // The const reference is needed: Detour's non-const getTile is private. Tile 0 is the whole
  // mesh, since it is built in one piece.
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = mesh.getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

NavPoint NavMesh::Nearest(const Vec3& position, const Vec3& halfExtents) const {
  NavPoint out;
  if (!query_) return out;
  float nearest[3];
  // Finding nothing in the box still counts as success and leaves the reference 0, so `nearest` is
  // read only when a polygon was found.
  if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter_, &out.poly,
                                             nearest)))
    out.poly = 0;
  if (out.poly) out.position = {nearest[0], nearest[1], nearest[2]};
  return out;
}

NavPath NavMesh::FindPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents) const {
  return FindPath(Nearest(from, halfExtents), Nearest(to, halfExtents));
}

NavPath NavMesh::FindPath(const NavPoint& from, const NavPoint& to) const {
  NavPath path;
  if (!query_ || !from.poly || !to.poly) return path;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = query_->findPath(from.poly, to.poly, &from.position.x, &to.position.x,
                                           &filter_, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return path;
  // A path cut short by the buffer says so only through its last polygon.
  const bool reaches = !(status & DT_PARTIAL_RESULT) && polys[count - 1] == to.poly;
  Vec3 end = to.position;
  // The straight path must end inside the corridor, so a target out of reach is replaced by the
  // closest point on the last polygon.
  if (!reaches) query_->closestPointOnPoly(polys[count - 1], &to.position.x, &end.x, nullptr);
  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  query_->findStraightPath(&from.position.x, &end.x, polys, count, corners, nullptr, nullptr,
                           &cornerCount, kMaxPathPolys);
  for (int i = 0; i < cornerCount; ++i)
    path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  path.status = reaches ? NavPathStatus::Complete : NavPathStatus::Partial;
  return path;
}

NavPoint NavMesh::MoveAlongSurface(const NavPoint& from, const Vec3& to) const {
  if (!query_ || !from.poly) return from;
  NavPoint out;
  dtPolyRef visited[16];
  int visitedCount = 0;
  if (dtStatusFailed(query_->moveAlongSurface(from.poly, &from.position.x, &to.x, &filter_,
                                              &out.position.x, visited, &visitedCount, 16)) ||
      visitedCount == 0)
    return from;
  out.poly = visited[visitedCount - 1];
  // moveAlongSurface does not fit the result's height to the surface, so that is looked up
  // separately; if the lookup fails, the height from the move stays.
  float height = out.position.y;
  if (dtStatusSucceed(query_->getPolyHeight(out.poly, &out.position.x, &height)))
    out.position.y = height;
  return out;
}

// Changes the height only. The result may lie off the mesh surface, so further moves should start
// from the NavPoint, not from here.
Vec3 NavMesh::Ground(const NavPoint& point) const {
  Vec3 feet = point.position;
  if (const std::optional<float> floor = surfaces_.Highest(feet, groundAbove_, groundBelow_))
    feet.y = *floor;
  return feet;
}

std::vector<Vec3> NavMesh::PolygonEdges() const {
  std::vector<Vec3> lines;
  if (!mesh_) return lines;
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->header) return lines;
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    for (int j = 0; j < poly.vertCount; ++j) {
      const float* a = &tile->verts[poly.verts[j] * 3];
      // The modulo joins the last corner to the first: a triangle gives three edges, six points.
      const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
      lines.push_back({a[0], a[1], a[2]});
      lines.push_back({b[0], b[1], b[2]});
    }
  }
  return lines;
}

}  // namespace gloam
