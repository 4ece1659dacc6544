// The primitive shapes: sizes that match the physics primitives, and triangles that face out.

#include "engine/reflect/field_traits.h"
#include "engine/render/primitive_mesh.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

// Builds each primitive and checks its triangle list, its extents, its unit normals and that its
// triangles wind outward. The table gives half sizes, so the plane is 10 by 10 and flat.
TEST(PrimitiveMeshTest, EveryShapeHasItsSizeAndOutwardFacingTriangles) {
  const struct {
    PrimitiveMesh shape;
    Vec3 halfExtent;
  } cases[] = {
      {PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}},   {PrimitiveMesh::Plane, {5, 0, 5}},
      {PrimitiveMesh::Quad, {0.5f, 0.5f, 0}},     {PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Cylinder, {0.5f, 1, 0.5f}}, {PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FieldTraits<PrimitiveMesh>::ToJson(c.shape).dump());
    const MeshData m = BuildPrimitive(c.shape);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Both corners start far beyond the opposite side, so the first vertex replaces them.
    Vec3 high{-1e9f}, low{1e9f};
    for (const MeshVertex& v : m.vertices) {
      high = glm::max(high, v.position);
      low = glm::min(low, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
    // Round shapes pass only if some vertices reach the extremes on every axis, which a change of
    // segment counts can upset.
    EXPECT_NEAR(glm::length(high - c.halfExtent), 0, 1e-4f);
    EXPECT_NEAR(glm::length(low + c.halfExtent), 0, 1e-4f);
    int inward = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c2 = m.vertices[m.indices[i + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c2.position - a.position);
      // A triangle without area has no usable direction and would be counted as inward by the test
      // below.
      if (glm::length(face) < 1e-8f) continue;  // the poles' slivers
      // The winding's normal must point to the same side as the sum of the vertex normals.
      if (glm::dot(face, a.normal + b.normal + c2.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
  // The quad faces a camera that looks along +Z, and the plane faces up.
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Quad).vertices[0].normal, (Vec3{0, 0, -1}));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Plane).vertices[0].normal, (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace gloam
