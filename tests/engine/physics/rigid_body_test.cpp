/*
 * Drops, pushes and teleports 1 m crates and checks the motion that the physics system writes back
 * to their transforms. Expected values come from simple mechanics with a mass of 2 kg and physics
 * steps of 1/60 s. Some tests pass their own frame times to the world, to separate the frame rate
 * from the step rate. Others let a crate come to rest and then change what holds it up, since a
 * sleeping body has to be woken to notice.
 */
#include "physics_fixture.h"

namespace gloam {
namespace {

using testing::PhysicsFixture;

class Bodies : public PhysicsFixture {
 protected:
  // A 1 m crate of 2 kg at `position`.
  RigidBody& Crate(const Vec3& position, bool gravity = true) {
    SceneObject& object = Object("Crate", position);
    // Collider, body, mass and gravity are all in place before the batch ends, so the body joins
    // the world complete.
    world.BeginBatch();
    object.AddComponent<BoxCollider>();
    auto* body = object.AddComponent<RigidBody>();
    body->SetMass(2);
    body->SetGravity(gravity);
    world.EndBatch();
    return *body;
  }
};

TEST_F(Bodies, ARigidBodyFallsUnderGravityAndLandsOnABox) {
  Box("Table", {0, 0.5f, 0}, {3, 1, 3});
  RigidBody& crate = Crate({0, 5, 0});
  Step(30);
  // Half a second of free fall: 1.23 m down, 4.9 m/s.
  EXPECT_NEAR(crate.transform().Position().y, 5 - 0.5f * 9.81f * 0.25f, 0.05f);
  // Bullet updates velocity before position in each step, so 30 steps fall about 1.27 m instead of
  // the exact 1.23 m; the tolerance of 0.05 on the height leaves room for that.
  EXPECT_NEAR(crate.Velocity().y, -9.81f * 0.5f, 0.1f);
  Step(150);
  EXPECT_NEAR(crate.transform().Position().y, 1.5f, 0.02f) << "resting on the table's top";
  EXPECT_NEAR(glm::length(crate.Velocity()), 0, 0.01f);
  EXPECT_NEAR(crate.transform().Position().x, 0, 0.01f);
}

TEST_F(Bodies, ASleepingBodyWakesAndFallsWhenWhatHeldItUpGoesAndTheRestStay) {
  std::vector<BoxCollider*> shelves;
  for (int i = 0; i < 5; ++i)  // overlapping shelves; the crate rests on the middle one
    shelves.push_back(&Box("Shelf", {static_cast<float>(i) * 0.8f - 1.6f, 0.5f, 0}, {1, 1, 1}));
  RigidBody& crate = Crate({0, 1.6f, 0});
  Step(240);  // long enough for Bullet to put it to sleep
  ASSERT_NEAR(crate.transform().Position().y, 1.5f, 0.02f);
  // The crate spans x from -0.5 to 0.5, and the shelves at -0.8 and 0.8 reach under it to -0.3 and
  // 0.3. Taking the middle one alone would leave it held up. Shelf 4 starts at 1.1, clear of the
  // fall.
  for (int i : {0, 1, 2, 3}) world.Remove(shelves[i]->object());  // the middle one among them
  Step(30);
  EXPECT_LT(crate.transform().Position().y, 1.2f) << "woken, it falls";
  // The shelf left keeps answering casts.
  const auto hit = physics.Raycast({1.6f, 5, 0}, {0, -1, 0}, 10, layers::kAll, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, shelves[4]);
  EXPECT_FALSE(physics.Raycast({-1.6f, 5, 0}, {0, -1, 0}, 10, layers::kAll, false));
}

TEST_F(Bodies, ClockScaleZeroFreezesBodies) {
  RigidBody& crate = Crate({0, 10, 0});
  crate.SetVelocity({1, 0, 0});
  Step(10);
  const Vec3 before = crate.transform().Position();
  const Vec3 velocity = crate.Velocity();
  world.clock().scale = 0;
  Step(30);
  // Exact equality is meant: with time stopped, neither the pose nor the stored velocity may
  // change at all, and the velocity must still be there when time resumes.
  EXPECT_EQ(crate.transform().Position(), before);
  EXPECT_EQ(crate.Velocity(), velocity);
  world.clock().scale = 1;
  Step();
  EXPECT_GT(crate.transform().Position().x, before.x);
}

TEST_F(Bodies, ForcesActOverTheirFrameAndImpulsesAtOnce) {
  struct Case {
    const char* name;
    ForceMode mode;
    int frames;      // frames during which 10 N (or 10 N s) is added
    float expected;  // speed of the 2 kg crate afterwards
  } cases[] = {
      {"impulse", ForceMode::Impulse, 1, 5},
      {"force for a second", ForceMode::Force, 60, 5},
      {"force for half a second", ForceMode::Force, 30, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.ResetScene(c.name);
    RigidBody& crate = Crate({0, 0, 0}, false);
    Step();
    for (int i = 0; i < c.frames; ++i) {
      // A force lasts for one frame and has to be added again before each step: 10 N for 60 frames
      // on 2 kg gives 5 m/s, the same as one impulse of 10 N s.
      crate.AddForce({10, 0, 0}, c.mode);
      Step();
    }
    EXPECT_NEAR(crate.Velocity().x, c.expected, 0.01f);
  }
}

TEST_F(Bodies, APushGivesTheSameSpeedAtAnyFrameRate) {
  // 12 N on 2 kg over one step of 1/60 s: 0.1 m/s, in a frame of its own or not.
  for (const float dt : {1 / 30.f, 1 / 60.f, 1 / 144.f, 1 / 37.f}) {
    SCOPED_TRACE(dt);
    world.ResetScene("Push");
    RigidBody& crate = Crate({0, 0, 0}, false);
    // A frame before the push leaves part of a step over at most of these rates. At 1/144 s the
    // push must wait for a later frame that runs a step, and at 1/30 s it must act in just one of
    // the frame's two steps.
    world.Frame(dt);
    // Pushing at the body's own position keeps the force from turning it.
    crate.AddForceAtPosition({12, 0, 0}, crate.transform().Position());
    for (int i = 0; i < 10; ++i) world.Frame(dt);
    EXPECT_NEAR(crate.Velocity().x, 0.1f, 1e-4f);
  }
}

TEST_F(Bodies, BodiesGlideBetweenStepsAtHighFrameRates) {
  RigidBody& crate = Crate({0, 0, 0}, false);
  crate.SetVelocity({1, 0, 0});
  constexpr float dt = 1 / 144.f;
  float shown = crate.transform().Position().x;
  for (int frame = 1; frame <= 48; ++frame) {
    world.Frame(dt);
    const float x = crate.transform().Position().x;
    // At 144 frames a second many frames run no step. Frame 1 ends at 6.9 ms, well inside the
    // first step of 16.7 ms, and must already show x = 0.0069.
    EXPECT_NEAR(x, frame * dt, 1e-4f) << "frame " << frame << ": the pose at the frame's time";
    EXPECT_GT(x, shown) << "frame " << frame << ": it moves every frame";
    shown = x;
  }
}

TEST_F(Bodies, AStalledFrameRunsAtMostTheCappedSteps) {
  RigidBody& crate = Crate({0, 0, 0}, false);
  crate.SetVelocity({1, 0, 0});
  // Two seconds would take 120 steps. At 1 m/s each step that runs adds 1/60 m, so the position
  // counts the steps.
  world.Frame(2.0f);
  EXPECT_NEAR(crate.transform().Position().x, PhysicsSystem::kMaxStepsPerFrame / 60.f, 1e-4f);
  Step();
  EXPECT_NEAR(crate.transform().Position().x, (PhysicsSystem::kMaxStepsPerFrame + 1) / 60.f, 1e-4f)
      << "the dropped time is not made up later";
}

TEST_F(Bodies, AForceOffTheCenterTurnsTheBody) {
  RigidBody& crate = Crate({0, 0, 0}, false);
  Step();
  crate.AddForceAtPosition({0, 0, 10}, {0.5f, 0, 0}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(crate.Velocity().z, 5, 0.01f);
  // The arm (0.5, 0, 0) crossed with the impulse (0, 0, 10) gives (0, -5, 0), so the turn is about
  // -Y alone. The linear speed is 10 / 2 = 5, as for a push through the center.
  EXPECT_LT(crate.AngularVelocity().y, -1) << "a push on +X towards +Z turns it about -Y";
  EXPECT_NEAR(crate.AngularVelocity().x, 0, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndCarryOthers) {
  RigidBody& platform = Crate({0, 0, 0});
  platform.SetKinematic(true);
  RigidBody& crate = Crate({0, 3, 0});
  Step(120);
  EXPECT_NEAR(platform.transform().Position().y, 0, 1e-4f) << "gravity does not move it";
  EXPECT_NEAR(crate.transform().Position().y, 1, 0.02f) << "the crate rests on it";
  // The crate has had time to come to rest at y = 1. The platform's top drops to -4.5, so the
  // crate has to notice that its support has moved.
  platform.transform().SetPosition({0, -5, 0});
  Step(90);
  EXPECT_LT(crate.transform().Position().y, -2) << "the crate woke up and fell after it";
}

TEST_F(Bodies, SettingTheTransformTeleportsABody) {
  RigidBody& crate = Crate({0, 0, 0}, false);
  crate.SetVelocity({1, 0, 0});
  Step(5);
  crate.transform().SetPosition({10, 2, 0});
  Step();
  // The velocity survives the teleport, and the step after it moves the crate on by 1/60 m from
  // its new place.
  EXPECT_NEAR(crate.transform().Position().x, 10 + 1.0f / 60, 1e-3f);
  EXPECT_NEAR(crate.Velocity().x, 1, 1e-3f);
}

TEST_F(Bodies, LayersThatDoNotCollidePassThroughEachOther) {
  Floor();
  physics.SetLayersCollide(layers::kDefault, layers::kHaunting, false);
  RigidBody& ghost = Crate({0, 2, 0});
  ghost.object().SetLayer(layers::kHaunting);
  // The second crate stays on the default layer and shows that the floor still holds what it
  // should.
  RigidBody& crate = Crate({3, 2, 0});
  Step(120);
  EXPECT_LT(ghost.transform().Position().y, -2);
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
  // Layer masks have 32 bits, so valid layers run from 0 to 31 and 32 is the first one refused.
  EXPECT_THROW(physics.SetLayersCollide(32, 0, true), std::out_of_range);
}

TEST_F(Bodies, AFloorMovedToALayerTheCrateDoesNotMeetLetsItFall) {
  BoxCollider& floor = Floor();
  physics.SetLayersCollide(layers::kDefault, layers::kHaunting, false);
  RigidBody& crate = Crate({0, 2, 0});
  Step(240);  // at rest, and asleep
  ASSERT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
  // Nothing about the crate itself changes here; moving the floor to another layer must both end
  // the contact and wake the sleeper.
  floor.object().SetLayer(layers::kHaunting);
  Step(60);
  EXPECT_LT(crate.transform().Position().y, -1);
}

}  // namespace
}  // namespace gloam
