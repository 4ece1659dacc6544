#pragma once
// The triangles that the navmesh is built from (module-internal): every solid collider of the
// active scene that stands still — in the physics world, no trigger, carried by no rigid body,
// not the character mover — in world space. Closed shapes face outwards; open meshes face up,
// since a level's floor plane counts whichever way it was wound.

#include "engine/core/math.h"

#include <vector>

namespace gloam {

class World;

struct LevelGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
};

LevelGeometry CollectStaticGeometry(World& world);

}  // namespace gloam
