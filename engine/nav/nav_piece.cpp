/*
 * Builds the data of one Detour tile from level triangles. ConfigFor turns settings in metres into
 * Recast's cell units, then BuildNavPiece runs the stages in their fixed order: voxels, walkable
 * filters, regions, outlines, polygons, surface detail, and last the Detour data. Each stage reads
 * what the one before it left in RecastParts, whose destructor frees the products on success and
 * on early returns alike. Problems come back as text, "" meaning success, and `out` is written
 * only by the final step.
 */
#include "engine/nav/nav_piece.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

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

rcConfig ConfigFor(const NavSettings& s, const NavPieceArea& area) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding is towards caution: height and radius go up, climb goes down. With cells 0.2 high and
  // 0.3 wide, a height of 1.9 becomes 10 cells, a climb of 0.5 becomes 2 and a radius of 0.5
  // becomes 2.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
  c.maxSimplificationError = s.edgeMaxError;
  // The setting is the side of a square, while Recast wants an area in cells: 8 becomes 64.
  c.minRegionArea = s.regionMinSize * s.regionMinSize;
  c.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  c.maxVertsPerPoly = s.vertsPerPoly;
  // 0 turns off sampling inside polygons. Otherwise the setting counts cells and is turned into
  // metres: 6 with 0.3 m cells is 1.8 m.
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
  c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
  c.borderSize = area.border;
  const float border = static_cast<float>(area.border) * c.cs;
  rcVcopy(c.bmin, &area.min.x);
  rcVcopy(c.bmax, &area.max.x);
  // The border widens the area in x and z only: 4 cells of 0.25 m add 1 m on each side. The grid
  // size is computed afterwards so that it includes them.
  c.bmin[0] -= border;
  c.bmin[2] -= border;
  c.bmax[0] += border;
  c.bmax[2] += border;
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

}  // namespace

// Detour allocated the data, so it must go back through dtFree, which accepts null after
// Release().
NavPiece::~NavPiece() { dtFree(data_); }

unsigned char* NavPiece::Release() {
  unsigned char* data = data_;
  data_ = nullptr;
  size_ = 0;
  return data;
}

std::string BuildNavPiece(const LevelGeometry& geometry, const NavSettings& settings,
                          const NavPieceArea& area, NavPiece& out) {
  rcConfig c = ConfigFor(settings, area);
  // The product is taken in 64 bits because it can overflow an int: 50000 x 50000 is 2.5 billion.
  if (static_cast<long long>(c.width) * c.height > kMaxNavPieceCells)
    return "the level is " + std::to_string(c.width) + " x " + std::to_string(c.height) +
           " cells, more than a navmesh takes; raise navigation.cellSize";

  rcContext ctx(false);
  RecastParts p;
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = geometry.TriangleCount();
  // Marking sets only the triangles that are flat enough and face up, so the others need this
  // starting value. They are still rasterised, as obstacles.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  p.solid = rcAllocHeightfield();
  if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    return "out of memory for the height field";
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                          geometry.triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                            areas.data(), triangleCount, *p.solid, c.walkableClimb))
    return "the level's triangles could not be rasterised";
  // This filter can make spans above a walkable one walkable again, such as kerbs within the
  // climb. It therefore runs before the two that take away ledges and spots with too little
  // headroom, or it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *p.solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *p.solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *p.solid);

  p.compact = rcAllocCompactHeightfield();
  if (!p.compact ||
      !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *p.solid, *p.compact) ||
      !rcErodeWalkableArea(&ctx, c.walkableRadius, *p.compact) ||
      !rcBuildDistanceField(&ctx, *p.compact) ||
      !rcBuildRegions(&ctx, *p.compact, c.borderSize, c.minRegionArea, c.mergeRegionArea))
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
  // Detour indexes vertices with 16 bits; testing here gives a clearer message than the failure of
  // dtCreateNavMeshData would.
  if (p.polys->nverts >= 0xffff) return "the mesh has more vertices than Detour takes";
  // Detour's default filter passes a polygon only if it shares a flag bit with the filter, so with
  // flags of 0 no query would find any.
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
  // Unlike the rcConfig fields, these three are in metres, so they come from the settings and not
  // from the rounded cell counts.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  // The bounds come from the polygon mesh, not the config: its vertices count from that corner,
  // which no longer includes the border.
  rcVcopy(params.bmin, p.polys->bmin);
  rcVcopy(params.bmax, p.polys->bmax);
  params.cs = c.cs;
  params.ch = c.ch;
  params.buildBvTree = true;
  params.tileX = area.tileX;
  params.tileY = area.tileY;
  if (!dtCreateNavMeshData(&params, &out.data_, &out.size_)) return "Detour could not take the mesh";
  return "";
}

}  // namespace gloam
