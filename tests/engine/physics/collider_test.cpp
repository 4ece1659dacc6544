/*
 * Checks colliders from the outside: tests put them on objects, step the world and cast rays whose
 * hits give away where the surfaces are. Fields are reached both through setters and by name
 * through the class registry, the way level data does it. Meshes that can't be used are checked by
 * their log message and by their absence from the world. World, stepping and object helpers come
 * from the shared physics fixture.
 */
#include "engine/reflect/field_traits.h"
#include "physics_fixture.h"

#include <functional>

namespace gloam {
namespace {

using testing::PhysicsFixture;

using Colliders = PhysicsFixture;

// Level data names these classes and fields.
TEST_F(Colliders, LevelDataReachesEveryFieldByName) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  } cases[] = {
      {"BoxCollider", {"center", "size", "volume"}},
      {"SphereCollider", {"center", "radius", "volume"}},
      {"CapsuleCollider", {"center", "radius", "height", "volume"}},
      {"MeshCollider", {"center", "mesh", "vertices", "triangles", "volume"}},
      {"RigidBody", {"mass", "gravity", "kinematic", "velocity"}},
      {"CharacterMover", {"center", "radius", "height", "maxSlope", "stepHeight", "contactGap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const ClassInfo* info = ClassRegistry::Get().Find(c.type);
    // Fatal, as the lines below read through the pointer.
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->CanCreate());
    for (const char* field : c.fields) EXPECT_TRUE(info->FindField(field)) << field;
  }
  // Sets an enum field from its text form. The cast holds because the component is created from
  // MeshCollider's own class. A name outside the enum must throw ValueError rather than pick some
  // shape.
  const ClassInfo& mesh = MeshCollider::StaticClass();
  auto* collider = static_cast<MeshCollider*>(Object("Mesh", {0, 0, 0}).AddComponent(mesh));
  mesh.FindField("mesh")->access->Set(collider, "plane", NoObjects());
  EXPECT_EQ(collider->Mesh(), MeshShape::Plane);
  EXPECT_THROW(mesh.FindField("mesh")->access->Set(collider, "cylinder", NoObjects()), ValueError);
}

// Each shape sits at x = 10 on an object scaled by `scale`; a ray along -X from x = 20 finds its
// surface at `surface`.
TEST_F(Colliders, SizesFollowTheWorldScale) {
  // Surfaces are 10 plus the scaled center plus the scaled half size. The first box is 2 * 1.5 = 3
  // m wide, so 11.5; the offset one has its center at 12 and reaches 1 m further, so 13. The
  // sphere's radius of 0.5 grows with the largest axis to 1.5, although the ray runs along X, and
  // the capsule's with Z to 2.
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> add;
    Vec3 scale;
    float surface;
  } cases[] = {
      {"box",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>()->SetSize({2, 1, 1});
       },
       {1.5f, 1, 1},
       11.5f},
      {"box with a center",
       [](SceneObject& o) {
         o.AddComponent<BoxCollider>()->SetCenter({1, 0, 0});
       },
       {2, 2, 2},
       13},
      {"sphere, largest axis",
       [](SceneObject& o) { o.AddComponent<SphereCollider>(); },
       {1, 3, 1},
       11.5f},
      {"capsule, radius from X and Z",
       [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); },
       {1, 1, 4},
       12},
      {"mesh box", [](SceneObject& o) { o.AddComponent<MeshCollider>(); }, {3, 1, 1}, 11.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous shape away, which would otherwise stand in the ray's path.
    world.ResetScene(c.name);
    SceneObject& parent = Object("Parent", {10, 0, 0});
    // The scale is split, X on the parent and Y and Z on the child, so a collider that read only
    // its own object's scale would come out wrong.
    parent.transform().SetLocalScale({c.scale.x, 1, 1});
    SceneObject& child = world.CreateObject("Shape", &parent);
    child.transform().SetLocalScale({1, c.scale.y, c.scale.z});
    c.add(child);
    Step();
    const auto hit = physics.Raycast({20, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, c.surface, 1e-3f);
  }
}

// Steps once, before the changes, and never between a setter and its ray. The near face moves to 5
// - 1.5 = 3.5, then with the center to 4.5; as a volume, the box is not hit by a ray whose last
// argument is false.
TEST_F(Colliders, ChangedFieldsTakeEffectAtOnce) {
  BoxCollider& box = Box("Box", {0, 0, 5}, {1, 1, 1});
  Step();
  box.SetSize({1, 1, 3});
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, 1e-3f);
  box.SetCenter({0, 0, 1});
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);
  box.SetVolume(true);
  EXPECT_FALSE(
      physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnlimitedDistance, kDefaultRaycastLayers, false));
}

// Rays just inside and outside the edges pin the sizes: the plane is hit at x = 4.9 and missed at
// 5.1, and the quad, reaching 0.5 m from its center at y = 1, is hit at x = 0.4, y = 1.4.
TEST_F(Colliders, MeshPrimitivesAndCustomMeshesCollide) {
  SceneObject& floor = Object("Floor", {0, 0, 0});
  floor.AddComponent<MeshCollider>()->SetMesh(MeshShape::Plane);  // 10 x 10
  SceneObject& wall = Object("Wall", {0, 1, 3});
  wall.AddComponent<MeshCollider>()->SetMesh(MeshShape::Quad);  // 1 x 1, facing along Z
  SceneObject& roof = Object("Roof", {0, 0, 0});
  roof.AddComponent<MeshCollider>()->SetCustomMesh({{-1, 4, -1}, {1, 4, -1}, {0, 4, 1}}, {0, 1, 2});
  Step();
  EXPECT_NEAR(physics.Raycast({4.9f, 1, 4.9f}, {0, -1, 0})->distance, 1, 1e-3f);
  EXPECT_FALSE(physics.Raycast({5.1f, 1, 0}, {0, -1, 0}));
  EXPECT_NEAR(physics.Raycast({0.4f, 1.4f, 0}, {0, 0, 1})->distance, 3, 1e-3f);
  EXPECT_EQ(physics.Raycast({0, 1, 0}, {0, 1, 0})->collider->object().Name(), "Roof");
}

// The cases are an empty index list, a count that isn't a multiple of three, and an index of 3
// where three vertices allow only 0 to 2. The message is expected straight from SetCustomMesh,
// with no step in between.
TEST_F(Colliders, ABadCustomMeshIsLoggedAndLeftOut) {
  struct Case {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    const char* message;
  } cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, "has no triangles"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}, "4 triangle indices"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, "triangle index 3 (item 2) is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Keeps a message from an earlier case from satisfying this one, as the objects share a name.
    world.log().Clear();
    SceneObject& object = Object("Broken", {0, 0, 0});
    auto* mesh = object.AddComponent<MeshCollider>();
    mesh->SetCustomMesh(c.vertices, c.triangles);
    EXPECT_TRUE(world.log().Contains("MeshCollider on \"Broken\": "));
    EXPECT_TRUE(world.log().Contains(c.message));
    EXPECT_FALSE(mesh->InWorld());
    world.Remove(object);
    Step();
  }
}

}  // namespace
}  // namespace gloam
