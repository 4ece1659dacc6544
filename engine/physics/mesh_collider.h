#pragma once
// A triangle mesh: one of the primitive meshes ("box", a unit cube; "plane", 10 x 10 in XZ;
// "quad", 1 x 1 in XY), or "custom" with the `vertices` and `triangles` (three vertex indices per
// triangle) given in level data. The mesh follows the object's scale on every axis.
//
// A mesh that a rigid body carries collides as the convex hull of its vertices, since Bullet
// simulates no concave shapes. A custom mesh with bad data (no triangles, an index count that
// is no multiple of three, an index out of range) is logged with the object's path when the
// collider joins the physics world, and the collider then stays out of it.

#include "engine/physics/collider.h"

#include <vector>

namespace gloam {

enum class MeshShape { Box, Plane, Quad, Custom };

template <>
struct EnumNames<MeshShape> {
  static constexpr std::pair<MeshShape, const char*> values[] = {{MeshShape::Box, "box"},
                                                                 {MeshShape::Plane, "plane"},
                                                                 {MeshShape::Quad, "quad"},
                                                                 {MeshShape::Custom, "custom"}};
};

class MeshCollider : public Collider {
  GLOAM_CLASS(MeshCollider)
 public:
  MeshShape Mesh() const { return mesh_; }
  void SetMesh(MeshShape mesh);
  std::vector<Vec3> Vertices() const { return vertices_; }
  void SetVertices(std::vector<Vec3> vertices);
  std::vector<int> Triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> triangles);
  // Switches to a custom mesh with both lists at once, so no half-changed mesh is ever built.
  void SetCustomMesh(std::vector<Vec3> vertices, std::vector<int> triangles);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool convex) const override;

 private:
  MeshShape mesh_ = MeshShape::Box;
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace gloam
