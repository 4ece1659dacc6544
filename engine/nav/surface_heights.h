#pragma once
// The heights of the level's floors (module-internal): the upward-facing triangles of the level
// geometry, binned over x-z in a grid, so that an agent can stand on the very surface the navmesh
// was cut from. The navmesh itself lies up to a voxel cell above that surface (its heights are
// whole cells), which would leave agents hovering.

#include "engine/core/math.h"

#include <optional>
#include <vector>

namespace gloam {

struct LevelGeometry;

class SurfaceHeights {
 public:
  void Build(const LevelGeometry& geometry);
  void Clear();
  // The highest surface straight above or below `point`, from `below` metres under it to
  // `above` metres over it; none when no floor lies there.
  std::optional<float> Highest(const Vec3& point, float above, float below) const;

 private:
  struct Triangle {
    Vec3 a, b, c;
  };
  // The grid cell that holds x-z, or -1 outside the grid.
  int CellOf(float x, float z) const;

  std::vector<Triangle> triangles_;
  std::vector<std::vector<int>> cells_;  // triangle indices, row by row along z
  Vec2 origin_{0, 0};  // the grid's corner at least x and z
  float cellSize_ = 1;
  int columns_ = 0, rows_ = 0;
};

}  // namespace gloam
