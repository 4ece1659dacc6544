/*
 * Finds the height of the floor near a point. Build keeps the upward-facing triangles, lays a grid
 * over their x-z bounds and enters each triangle in every cell its bounding rectangle touches.
 * Highest then tests only the triangles of the one cell that holds the point. Vec2 values here
 * carry x and z, so their y is the world's z.
 */
#include "engine/nav/surface_heights.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/level_geometry.h"

namespace gloam {

namespace {
// Grid cells are a metre square, coarser where a level would otherwise need more than this many
// along a side.
constexpr int kMaxCellsPerSide = 512;

// Triangles steeper than this (their normal's y) are walls: nothing stands on them.
constexpr float kMinUpward = 0.05f;
}  // namespace

void SurfaceHeights::Clear() {
  // Zero columns mark the empty state: CellOf then answers -1 and Highest finds nothing.
  triangles_.clear();
  cells_.clear();
  columns_ = rows_ = 0;
}

void SurfaceHeights::Build(const LevelGeometry& geometry) {
  Clear();
  const auto vertex = [&](int i) {
    const float* v = &geometry.vertices[static_cast<std::size_t>(i) * 3];
    return Vec3(v[0], v[1], v[2]);
  };
  Vec2 low(INFINITY, INFINITY), high(-INFINITY, -INFINITY);
  for (int t = 0; t < geometry.TriangleCount(); ++t) {
    const Triangle tri{vertex(geometry.triangles[t * 3]), vertex(geometry.triangles[t * 3 + 1]),
                       vertex(geometry.triangles[t * 3 + 2])};
    const Vec3 normal = glm::cross(tri.b - tri.a, tri.c - tri.a);
    const float length = glm::length(normal);
    // The length is tested first, as a degenerate triangle would divide by zero. Faces wound to
    // point downwards have a negative y and are dropped too.
    if (length <= 0 || normal.y / length < kMinUpward) continue;
    triangles_.push_back(tri);
    for (const Vec3& v : {tri.a, tri.b, tri.c}) {
      low = glm::min(low, Vec2(v.x, v.z));
      high = glm::max(high, Vec2(v.x, v.z));
    }
  }
  if (triangles_.empty()) return;
  origin_ = low;
  const float extent = std::max(high.x - low.x, high.y - low.y);
  // A level 1024 m across gets cells of 2 m, one of 300 m keeps 1 m.
  cellSize_ = std::max(1.0f, extent / kMaxCellsPerSide);
  // The extra column holds the far edge: an extent of exactly 10 m in 1 m cells makes 11 columns,
  // and the largest x falls in column 10.
  columns_ = static_cast<int>((high.x - low.x) / cellSize_) + 1;
  rows_ = static_cast<int>((high.y - low.y) / cellSize_) + 1;
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, {});
  for (int i = 0; i < static_cast<int>(triangles_.size()); ++i) {
    const Triangle& tri = triangles_[i];
    const float minX = std::min({tri.a.x, tri.b.x, tri.c.x}), maxX = std::max({tri.a.x, tri.b.x, tri.c.x});
    const float minZ = std::min({tri.a.z, tri.b.z, tri.c.z}), maxZ = std::max({tri.a.z, tri.b.z, tri.c.z});
    const int x0 = static_cast<int>((minX - origin_.x) / cellSize_);
    const int x1 = static_cast<int>((maxX - origin_.x) / cellSize_);
    const int z0 = static_cast<int>((minZ - origin_.y) / cellSize_);
    const int z1 = static_cast<int>((maxZ - origin_.y) / cellSize_);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) cells_[static_cast<std::size_t>(z) * columns_ + x].push_back(i);
  }
}

int SurfaceHeights::CellOf(float x, float z) const {
  if (columns_ == 0) return -1;
  const float cx = (x - origin_.x) / cellSize_, cz = (z - origin_.y) / cellSize_;
  // Must precede the casts, which would truncate -0.5 to column 0.
  if (!(cx >= 0 && cz >= 0)) return -1;  // also refuses NaN
  const int column = static_cast<int>(cx), row = static_cast<int>(cz);
  if (column >= columns_ || row >= rows_) return -1;
  return row * columns_ + column;
}

std::optional<float> SurfaceHeights::Highest(const Vec3& point, float above, float below) const {
  const int cell = CellOf(point.x, point.z);
  if (cell < 0) return std::nullopt;
  std::optional<float> best;
  for (const int i : cells_[static_cast<std::size_t>(cell)]) {
    const Triangle& t = triangles_[i];
    // Barycentric weights of the point in the triangle's x-z projection.
    const Vec2 a(t.a.x, t.a.z), ab = Vec2(t.b.x, t.b.z) - a, ac = Vec2(t.c.x, t.c.z) - a;
    const Vec2 ap = Vec2(point.x, point.z) - a;
    // Dividing by the signed area makes the weights independent of winding. With a (0,0), b (2,0),
    // c (0,2) and the point (0.5,1), area is 4, v 0.25 and w 0.5, leaving 0.25 for a.
    const float area = ab.x * ac.y - ab.y * ac.x;
    if (std::abs(area) < 1e-12f) continue;
    const float v = (ap.x * ac.y - ap.y * ac.x) / area;
    const float w = (ab.x * ap.y - ab.y * ap.x) / area;
    constexpr float kEdge = -1e-5f;  // a point on a shared edge belongs to both triangles
    if (v < kEdge || w < kEdge || v + w > 1 - kEdge) continue;
    const float y = t.a.y + v * (t.b.y - t.a.y) + w * (t.c.y - t.a.y);
    // Filtering before the comparison keeps an upper storey beyond `above` from hiding the floor
    // underneath it.
    if (y < point.y - below || y > point.y + above) continue;
    if (!best || y > *best) best = y;
  }
  return best;
}

}  // namespace gloam
