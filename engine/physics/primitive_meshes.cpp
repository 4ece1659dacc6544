#include "engine/physics/primitive_meshes.h"

namespace gloam {

TriangleList BoxMesh() {
  TriangleList box;
  for (int i = 0; i < 8; ++i)
    box.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // Two triangles per face; corner i has x from bit 0, y from bit 1, z from bit 2.
  box.triangles = {0, 2, 3, 0, 3, 1,   // -Z
                   4, 5, 7, 4, 7, 6,   // +Z
                   0, 4, 6, 0, 6, 2,   // -X
                   1, 3, 7, 1, 7, 5,   // +X
                   0, 1, 5, 0, 5, 4,   // -Y
                   2, 6, 7, 2, 7, 3};  // +Y
  return box;
}

TriangleList PlaneMesh() {
  return {{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}};
}

TriangleList QuadMesh() {
  return {{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
          {0, 2, 1, 0, 3, 2}};
}

}  // namespace gloam
