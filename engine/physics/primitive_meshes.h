#pragma once
// Triangle lists of the primitive meshes a MeshCollider can name (module-internal). They match
// the renderer's primitives: a unit box around the origin, a 10 x 10 plane in XZ facing up, and a
// 1 x 1 quad in XY facing -Z.

#include "engine/core/math.h"

#include <vector>

namespace gloam {

struct TriangleList {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
};

TriangleList BoxMesh();
TriangleList PlaneMesh();
TriangleList QuadMesh();

}  // namespace gloam
