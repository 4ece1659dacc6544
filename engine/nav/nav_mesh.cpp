#include "engine/nav/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/level_geometry.h"

namespace gloam {

namespace {

// Recast's intermediate products, each freed with its own function.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig ConfigFor(const NavSettings& s, const LevelGeometry& geometry) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
  c.maxSimplificationError = s.edgeMaxError;
  c.minRegionArea = s.regionMinSize * s.regionMinSize;
  c.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  c.maxVertsPerPoly = s.vertsPerPoly;
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
  c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
  rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), c.bmin,
               c.bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

}  // namespace

NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
}

std::string NavMesh::Build(const LevelGeometry& geometry, const NavSettings& settings) {
  Clear();
  if (geometry.TriangleCount() == 0) return "the scene has no static colliders";
  rcConfig c = ConfigFor(settings, geometry);
  if (static_cast<long long>(c.width) * c.height > kMaxCells)
    return "the level is " + std::to_string(c.width) + " x " + std::to_string(c.height) +
           " cells, more than a navmesh takes; raise navigation.cellSize";

  rcContext ctx(false);
  RecastParts p;
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = geometry.TriangleCount();
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  p.solid = rcAllocHeightfield();
  if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    return "out of memory for the height field";
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                          geometry.triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                            areas.data(), triangleCount, *p.solid, c.walkableClimb))
    return "the level's triangles could not be rasterised";
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *p.solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *p.solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *p.solid);

  p.compact = rcAllocCompactHeightfield();
  if (!p.compact ||
      !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *p.solid, *p.compact) ||
      !rcErodeWalkableArea(&ctx, c.walkableRadius, *p.compact) ||
      !rcBuildDistanceField(&ctx, *p.compact) ||
      !rcBuildRegions(&ctx, *p.compact, 0, c.minRegionArea, c.mergeRegionArea))
    return "the walkable regions could not be built";
  p.contours = rcAllocContourSet();
  if (!p.contours ||
      !rcBuildContours(&ctx, *p.compact, c.maxSimplificationError, c.maxEdgeLen, *p.contours))
    return "the region outlines could not be built";
  if (p.contours->nconts == 0) return "nothing in the scene is walkable";
  p.polys = rcAllocPolyMesh();
  if (!p.polys || !rcBuildPolyMesh(&ctx, *p.contours, c.maxVertsPerPoly, *p.polys))
    return "the polygons could not be built";
  p.detail = rcAllocPolyMeshDetail();
  if (!p.detail || !rcBuildPolyMeshDetail(&ctx, *p.polys, *p.compact, c.detailSampleDist,
                                          c.detailSampleMaxError, *p.detail))
    return "the surface detail could not be built";
  if (p.polys->npolys == 0) return "nothing in the scene is walkable";
  if (p.polys->nverts >= 0xffff) return "the mesh has more vertices than Detour takes";
  for (int i = 0; i < p.polys->npolys; ++i) p.polys->flags[i] = 1;

  dtNavMeshCreateParams params{};
  params.verts = p.polys->verts;
  params.vertCount = p.polys->nverts;
  params.polys = p.polys->polys;
  params.polyAreas = p.polys->areas;
  params.polyFlags = p.polys->flags;
  params.polyCount = p.polys->npolys;
  params.nvp = p.polys->nvp;
  params.detailMeshes = p.detail->meshes;
  params.detailVerts = p.detail->verts;
  params.detailVertsCount = p.detail->nverts;
  params.detailTris = p.detail->tris;
  params.detailTriCount = p.detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, p.polys->bmin);
  rcVcopy(params.bmax, p.polys->bmax);
  params.cs = c.cs;
  params.ch = c.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return "Detour could not take the mesh";
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Clear();
    return "Detour could not take the mesh";
  }
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, 2048))) {
    Clear();
    return "out of memory for path queries";
  }
  return "";
}

int NavMesh::PolygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = mesh.getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

NavPoint NavMesh::Nearest(const Vec3& position, const Vec3& halfExtents) const {
  NavPoint out;
  if (!query_) return out;
  float nearest[3];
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
  float height = out.position.y;
  if (dtStatusSucceed(query_->getPolyHeight(out.poly, &out.position.x, &height)))
    out.position.y = height;
  return out;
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
      const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
      lines.push_back({a[0], a[1], a[2]});
      lines.push_back({b[0], b[1], b[2]});
    }
  }
  return lines;
}

}  // namespace gloam
