#pragma once
// The primitive shapes level geometry is built from, as indexed triangle lists with normals and
// texture coordinates. Sizes match the physics primitives: a unit box around the origin, a
// 10 x 10 plane in XZ facing up, a 1 x 1 quad in XY facing -Z (towards a camera looking along +Z),
// a sphere of diameter 1, and a cylinder and capsule of diameter 1 and height 2 along Y.
// Triangles wind so that cross(b - a, c - a) points out of the shape.

#include "engine/core/math.h"
#include "engine/reflect/value_codec.h"

#include <cstdint>
#include <vector>

namespace gloam {

enum class PrimitiveMesh { Box, Plane, Cylinder, Sphere, Capsule, Quad };

template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr std::pair<PrimitiveMesh, const char*> values[] = {
      {PrimitiveMesh::Box, "box"},         {PrimitiveMesh::Plane, "plane"},
      {PrimitiveMesh::Cylinder, "cylinder"}, {PrimitiveMesh::Sphere, "sphere"},
      {PrimitiveMesh::Capsule, "capsule"}, {PrimitiveMesh::Quad, "quad"}};
};

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

MeshData BuildPrimitive(PrimitiveMesh shape);

}  // namespace gloam
