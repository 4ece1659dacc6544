/*
 * Builds small scenes with the fixture and asks the physics system what rays, swept spheres and
 * overlap spheres touch. Each test places colliders at known distances, steps the world, then
 * compares the answers with distances worked out by hand, usually a collider's center less half
 * its size. The later tests change colliders after they were placed and pin down which changes
 * casts see at once and which wait for a step or a call to SyncTransforms.
 */
#include "physics_fixture.h"

namespace gloam {
namespace {

using testing::PhysicsFixture;

using Queries = PhysicsFixture;

TEST_F(Queries, RayReportsTheNearestHitWithPointNormalAndDistance) {
  // The farther box is created first, so creation order cannot pass for nearness.
  Box("Far", {0, 0, 10}, {1, 1, 1});
  BoxCollider& near = Box("Near", {0, 0, 5}, {1, 1, 1});
  Step();
  // The direction has length 2, yet the expected distance is 4.5: the near box's center at 5 less
  // its half edge. Distances are in metres, not in multiples of the direction.
  const auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0})) << "a ray without a direction hits nothing";
}

// A target at z = 5 and a wall behind it at z = 10: the ray reaches the target, passes through
// it to the wall, or hits nothing.
TEST_F(Queries, RaysHonourDistanceMaskTriggersAndIgnoreRaycast) {
  const std::uint32_t defaultOnly = layers::Mask({"Default"});
  const std::uint32_t hauntingOnly = layers::Mask({"Haunting"});
  struct Case {
    const char* name;
    int layer;
    bool trigger;
    float maxDistance;
    std::uint32_t mask;
    // When false, the ray passes through triggers; with the trigger target at 4.5 it then reports
    // the wall at 9.5.
    bool hitTriggers;
    float expected;  // distance of the hit, or 0 for none
  } cases[] = {
      {"in reach", layers::kDefault, false, 20, kDefaultRaycastLayers, true, 4.5f},
      {"short of the target", layers::kDefault, false, 4, kDefaultRaycastLayers, true, 0},
      {"short of the wall", layers::kHaunting, false, 9, defaultOnly, true, 0},
      {"layer outside the mask", layers::kHaunting, false, 20, defaultOnly, true, 9.5f},
      {"layer in the mask", layers::kHaunting, false, 20, hauntingOnly, true, 4.5f},
      {"trigger hit by default", layers::kDefault, true, 20, kDefaultRaycastLayers, true, 4.5f},
      {"trigger skipped", layers::kDefault, true, 20, kDefaultRaycastLayers, false, 9.5f},
      {"Ignore Raycast, default mask", layers::kIgnoreRaycast, false, 20, kDefaultRaycastLayers,
       true, 9.5f},
      {"Ignore Raycast, asked for", layers::kIgnoreRaycast, false, 20, layers::kAll, true, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.ResetScene(c.name);
    // The layer is set after the collider was built, so the cases also need a layer change to
    // reach later casts.
    Box("Target", {0, 0, 5}, {1, 1, 1}, c.trigger).object().SetLayer(c.layer);
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    Step();
    const auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.hitTriggers);
    // Zero can stand for no hit because the real distances here are 4.5 and 9.5.
    if (c.expected == 0) {
      EXPECT_FALSE(hit);
    } else {
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->distance, c.expected, 1e-3f);
    }
  }
}

// Colliders are created farthest first, so a list in creation order would fail. The near faces lie
// at 3 - 0.5, 5 - 0.5 and 8 - 0.5, and the box at x = 3 starts at 2.5, clear of the ray. The mesh
// must appear once, with the nearer of its two crossings.
TEST_F(Queries, RaycastAllListsEachColliderOnceNearestFirst) {
  BoxCollider& box = Box("Box", {0, 0, 8}, {1, 1, 1});
  SceneObject& meshObject = Object("Mesh", {0, 0, 5});
  auto* mesh = meshObject.AddComponent<MeshCollider>();  // a box mesh: the ray crosses two faces
  SceneObject& ballObject = Object("Ball", {0, 0, 3});
  auto* ball = ballObject.AddComponent<SphereCollider>();
  Box("Aside", {3, 0, 4}, {1, 1, 1});
  Step();
  const auto hits = physics.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, ball);
  EXPECT_EQ(hits[1].collider, mesh);
  EXPECT_EQ(hits[2].collider, &box);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-3f);
}

TEST_F(Queries, SphereCastHitsWhatARayWouldMiss) {
  // The box's near face spans x from 0.3 to 1.3; a ball of radius 0.5 along x = 0 meets its edge
  // when the ball's center is 0.4 in front of the face (a little more: Bullet rounds the edge).
  BoxCollider& box = Box("Box", {0.8f, 0, 5}, {1, 1, 1});
  // This trigger lies across the path in front of the box, so the casts that skip triggers must
  // pass through it and the last one, which uses the defaults, must stop at it.
  Box("Trigger", {0, 0, 2}, {3, 3, 0.2f}, true);
  Step();
  EXPECT_FALSE(
      physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnlimitedDistance, kDefaultRaycastLayers, false));
  const auto hit = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, kUnlimitedDistance,
                                      kDefaultRaycastLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &box);
  // The distance is how far the ball's center travels, not how far away the contact is: sqrt(0.5²
  // - 0.3²) = 0.4 and 4.5 - 0.4 = 4.1. The contact point itself lies on the face at z = 4.5.
  EXPECT_NEAR(hit->distance, 4.1f, 0.05f);
  EXPECT_NEAR(hit->point.z, 4.5f, 0.05f);
  EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 3.5f, kDefaultRaycastLayers, false));
  const auto trigger = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(trigger);
  EXPECT_EQ(trigger->collider->object().Name(), "Trigger");
}

TEST_F(Queries, OverlapSphereFindsTouchingCollidersByMaskAndTriggerFlag) {
  // The three boxes at 1.2 reach in to 0.7 from the origin, inside the radius of 1.
  BoxCollider& a = Box("A", {1.2f, 0, 0}, {1, 1, 1});
  BoxCollider& trigger = Box("Trigger", {0, 1.2f, 0}, {1, 1, 1}, true);
  BoxCollider& haunting = Box("Haunting", {-1.2f, 0, 0}, {1, 1, 1});
  haunting.object().SetLayer(layers::kHaunting);
  Box("Apart", {0, 0, 3}, {1, 1, 1});
  // Its bounding box overlaps the sphere's, its shape does not.
  SceneObject& cornerObject = Object("Corner", {1.0f, 1.0f, 1.0f});
  // The centers are sqrt(3) = 1.73 apart, more than the radii's sum of 1.6, while the bounding
  // boxes overlap from 0.4 to 1 on each axis.
  cornerObject.AddComponent<SphereCollider>()->SetRadius(0.6f);
  Step();
  using List = std::vector<Collider*>;
  // Comparing vectors makes the order count too: the results are expected in the order the
  // colliders were created.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1), (List{&a, &trigger, &haunting}));
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, layers::kAll, false), (List{&a, &haunting}));
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, layers::Mask({"Default"})), (List{&a, &trigger}));
}

TEST_F(Queries, CastsFollowMovedRemovedAndDeactivatedColliders) {
  BoxCollider& box = Box("Box", {0, 0, 5}, {1, 1, 1});
  Step();
  box.transform().SetPosition({0, 0, 7});
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f)
      << "casts see the world of the last step";
  physics.SyncTransforms();
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.5f, 1e-3f);
  // Tripling the depth moves the near face to 7 - 1.5 = 5.5, so a changed scale must resize the
  // shape as well as a changed position move it.
  box.transform().SetLocalScale({1, 1, 3});
  Step();
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.5f, 1e-3f);

  // Unlike a move, switching the object or the collider off or on shows in the next cast with no
  // step between.
  box.object().Activate(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  box.object().Activate(true);
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  box.SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  // Enabled again before the removal, so that the final miss can come from the removal alone.
  box.SetEnabled(true);
  world.Remove(box.object());
  Step();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
}

// The wall's collider is two objects below the house: it goes where its parents take it.
TEST_F(Queries, CastsFollowCollidersMovedByTheirParentsAndNewParents) {
  SceneObject& house = Object("House", {0, 0, 5});
  SceneObject& wall = world.CreateObject("Wall", &world.CreateObject("Room", &house));
  wall.AddComponent<BoxCollider>();
  SceneObject& shed = Object("Shed", {0, 0, 20});
  Step();
  const auto distance = [this] { return physics.Raycast({0, 0, 0}, {0, 0, 1})->distance; };
  ASSERT_NEAR(distance(), 4.5f, 1e-3f);
  house.transform().SetPosition({0, 0, 7});
  physics.SyncTransforms();
  EXPECT_NEAR(distance(), 6.5f, 1e-3f) << "moved by its grandparent";
  // With false the wall keeps its local position and lands at the shed's z = 20, hence 19.5;
  // keeping its world position would have left the distance at 6.5.
  wall.SetParent(&shed, false);
  physics.SyncTransforms();
  EXPECT_NEAR(distance(), 19.5f, 1e-3f) << "taken to a new parent";
  // Moving the old parent is a check: a wall still tied to the house would be hit at 2.5. The
  // shed's scale makes the wall 3 m deep, so its face is at 20 - 1.5 = 18.5.
  house.transform().SetPosition({0, 0, 3});
  shed.transform().SetLocalScale({1, 1, 3});
  Step();
  EXPECT_NEAR(distance(), 18.5f, 1e-3f) << "scaled by the new parent, not moved by the old";

  // Moved, then gone before the physics world looked again.
  wall.transform().SetPosition({0, 0, 2});
  // The move is still waiting to be picked up when its collider goes, so the next step must not
  // touch the removed wall.
  world.ResetScene("Emptied");
  Step();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(Queries, TheMoversCapsuleIsSeenByRays) {
  CharacterMover& mover = Mover({0, 0, 5});
  Step();
  // The ray runs at y = 1, the height of the capsule's center, where its side is 0.5 m in front of
  // z = 5.
  const auto hit = physics.Raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &mover);
  EXPECT_NEAR(hit->distance, 4.5f, 0.01f) << "Bullet casts at round shapes iteratively";
}

}  // namespace
}  // namespace gloam
