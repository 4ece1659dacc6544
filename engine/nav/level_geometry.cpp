/*
 * Turns the scene's solid, unmoving colliders into one world-space triangle list for the navmesh.
 * CollectStaticGeometry filters colliders with StandsStill, then picks a route by Bullet shape:
 * boxes from their corners, other convex shapes through a hull, concave ones through a triangle
 * callback. The routes end in AddTriangle, and the winding settled before it matters, since Recast
 * takes only upward-facing triangles as floor.
 */
#include "engine/nav/level_geometry.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/physics_system.h"

namespace gloam {

void LevelGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  // Triangles share no vertices: with 18 floats stored, `first` is 6 and the new triangle is 6, 7,
  // 8.
  const int first = static_cast<int>(vertices.size() / 3);
  for (const Vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

namespace {

Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Adds the triangle wound so that its normal points away from `inside`.
void AddOutward(LevelGeometry& out, Vec3 a, Vec3 b, Vec3 c, const Vec3& inside) {
  // A negative dot product means the normal points to the side `inside` is on; swapping two
  // corners reverses it.
  if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  out.AddTriangle(a, b, c);
}

void AddBox(LevelGeometry& out, const btBoxShape& box, const btTransform& pose) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  Vec3 corner[8];
  // Bits 0, 1 and 2 of `i` pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    corner[i] = FromBullet(pose * btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(),
                                            i & 4 ? h.z() : -h.z()));
  // Each face by the four corners that share one coordinate.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  const Vec3 centre = FromBullet(pose.getOrigin());
  for (const auto& f : kFaces) {
    // The corners go round the face, so the cut from first to third gives two triangles that cover
    // it; AddOutward settles their winding.
    AddOutward(out, corner[f[0]], corner[f[1]], corner[f[2]], centre);
    AddOutward(out, corner[f[0]], corner[f[2]], corner[f[3]], centre);
  }
}

void AddConvex(LevelGeometry& out, const btConvexShape& shape, const btTransform& pose) {
  btShapeHull hull(&shape);
  // A shape whose hull cannot be built adds no triangles.
  if (!hull.buildHull(shape.getMargin())) return;
  const btVector3* v = hull.getVertexPointer();
  const unsigned* index = hull.getIndexPointer();
  const Vec3 centre = FromBullet(pose.getOrigin());
  for (int i = 0; i + 2 < hull.numIndices(); i += 3)
    AddOutward(out, FromBullet(pose * v[index[i]]), FromBullet(pose * v[index[i + 1]]),
               FromBullet(pose * v[index[i + 2]]), centre);
}

class FacingUp final : public btTriangleCallback {
 public:
  FacingUp(LevelGeometry& out, const btTransform& pose) : out_(out), pose_(pose) {}
  void processTriangle(btVector3* t, int, int) override {
    Vec3 a = FromBullet(pose_ * t[0]), b = FromBullet(pose_ * t[1]), c = FromBullet(pose_ * t[2]);
    // A negative y means the triangle faces down. A vertical one gives 0 and keeps its winding.
    if (glm::cross(b - a, c - a).y < 0) std::swap(b, c);
    out_.AddTriangle(a, b, c);
  }

 private:
  LevelGeometry& out_;
  const btTransform& pose_;
};

bool StandsStill(const Collider& c) {
  // InWorld() is tested before State() is followed, and a true result guarantees the non-null
  // `standalone` that CollectStaticGeometry reads the pose from.
  return c.InWorld() && !c.IsVolume() && !c.AttachedBody() && c.State()->standalone &&
         !dynamic_cast<const CharacterMover*>(&c);
}

}  // namespace

LevelGeometry CollectStaticGeometry(World& world) {
  // Poses are read from Bullet's objects, not from the scene's transforms, so the two are
  // synchronised first.
  world.Get<PhysicsSystem>().SyncTransforms();
  LevelGeometry out;
  for (SceneObject* object : world.AllObjects())
    for (Collider* collider : object->GetAll<Collider>()) {
      if (!StandsStill(*collider)) continue;
      const ColliderState& state = *collider->State();
      const btTransform& pose = state.standalone->getWorldTransform();
      const btCollisionShape& shape = *state.shape;
      // Boxes are convex too, so this test must precede isConvex() for them to get their exact
      // twelve triangles.
      if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        AddBox(out, static_cast<const btBoxShape&>(shape), pose);
      } else if (shape.isConvex()) {
        AddConvex(out, static_cast<const btConvexShape&>(shape), pose);
      } else if (shape.isConcave()) {
        FacingUp callback(out, pose);
        const btScalar big = BT_LARGE_FLOAT;
        static_cast<const btConcaveShape&>(shape).processAllTriangles(
            &callback, btVector3(-big, -big, -big), btVector3(big, big, big));
      }
    }
  return out;
}

}  // namespace gloam
