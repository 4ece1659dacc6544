/*
 * Turns the mesh chosen for a collider into a Bullet collision shape. The setters store what they
 * are given unchecked and then call ShapeChanged; data is judged only in BuildShape, which picks a
 * triangle list, passes it through ProblemOf and bakes the scale into the points. The result is a
 * convex hull or a triangle mesh that owns its triangles, or null with a log line when the list is
 * unusable.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/primitive_meshes.h"

#include <optional>
#include <string>

namespace gloam {

GLOAM_DESCRIBE(MeshCollider, Collider) {
  r.Property("mesh", &MeshCollider::Mesh, &MeshCollider::SetMesh);
  r.Property("vertices", &MeshCollider::Vertices, &MeshCollider::SetVertices);
  r.Property("triangles", &MeshCollider::Triangles, &MeshCollider::SetTriangles);
}

namespace {

// A convex hull is rounded outwards by its margin; keep that well under the size of a step.
constexpr float kHullMargin = 0.01f;

// Bullet's mesh shape reads its triangles when it is built, so the triangle store is a base that
// is filled before the shape's own constructor runs, and dies with the shape.
struct TriangleStore {
  TriangleStore(const TriangleList& list, const Vec3& scale) {
    // Looks up indices unchecked, so the list must have passed ProblemOf first. Writing the test
    // as i + 2 < size keeps an empty list from wrapping around, as size - 2 would.
    for (std::size_t i = 0; i + 2 < list.triangles.size(); i += 3)
      mesh.addTriangle(ToBullet(list.vertices[list.triangles[i]] * scale),
                       ToBullet(list.vertices[list.triangles[i + 1]] * scale),
                       ToBullet(list.vertices[list.triangles[i + 2]] * scale));
  }
  btTriangleMesh mesh;
};

// The order of the bases matters: swapped, Bullet would build its tree from a mesh that is not
// filled yet. Destruction runs the other way, so the shape goes before the triangles it points to.
class OwnedMeshShape final : private TriangleStore, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(const TriangleList& list, const Vec3& scale)
      : TriangleStore(list, scale), btBvhTriangleMeshShape(&mesh, true) {}
};

// Gives the first problem found, or nullopt for a usable list. All vertices are checked, even
// those no triangle names, because the convex hull takes every one of them.
std::optional<std::string> ProblemOf(const TriangleList& list) {
  const std::size_t count = list.vertices.size();
  for (std::size_t i = 0; i < count; ++i)
    if (!IsFinite(list.vertices[i]))
      return "vertex " + std::to_string(i) + " is not a finite point";
  if (list.triangles.empty()) return std::string("the mesh has no triangles");
  if (list.triangles.size() % 3 != 0)
    return "the mesh has " + std::to_string(list.triangles.size()) +
           " triangle indices, which is not a multiple of 3";
  for (std::size_t i = 0; i < list.triangles.size(); ++i) {
    const int index = list.triangles[i];
    // With 4 vertices, indices 0 to 3 pass, while 4 and -1 are reported together with their
    // position in the list.
    if (index < 0 || static_cast<std::size_t>(index) >= count)
      return "triangle index " + std::to_string(index) + " (item " + std::to_string(i) +
             ") is out of range for " + std::to_string(count) + " vertices";
  }
  return std::nullopt;
}

}  // namespace

void MeshCollider::SetMesh(MeshShape mesh) {
  mesh_ = mesh;
  ShapeChanged();
}

// Setting vertices and triangles one after the other signals a change twice, the first time with
// the new vertices beside the old triangles. SetCustomMesh avoids that.
void MeshCollider::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  ShapeChanged();
}

void MeshCollider::SetCustomMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  mesh_ = MeshShape::Custom;
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale, bool convex) const {
  TriangleList list;
  switch (mesh_) {
    case MeshShape::Box:
      list = BoxMesh();
      break;
    case MeshShape::Plane:
      list = PlaneMesh();
      break;
    case MeshShape::Quad:
      list = QuadMesh();
      break;
    case MeshShape::Custom:
      list = {vertices_, triangles_};
      break;
  }
  // Has to come before both branches: a hull never reads the triangles, yet a list with bad ones
  // is refused for it too.
  if (const auto problem = ProblemOf(list)) {
    world().log().Line("MeshCollider on \"" + object().Path() + "\": " + *problem +
                       "; the collider is left out of the physics world");
    return nullptr;
  }
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which then runs once after the loop instead
    // of once per point.
    for (const Vec3& v : list.vertices) hull->addPoint(ToBullet(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
  }
  return std::make_unique<OwnedMeshShape>(list, scale);
}

}  // namespace gloam
