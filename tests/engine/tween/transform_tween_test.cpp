// Ready-made tweens of transforms and of a camera's field of view.
#include "tween_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace gloam {
namespace {

using testing::TweenFixture;

// Compares component by component, so a failure shows which axis is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Stands in for the camera component: all the field-of-view tween needs.
class FakeCamera : public Component {
  GLOAM_CLASS(FakeCamera)
 public:
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  float fieldOfView = 60;
};

GLOAM_DESCRIBE(FakeCamera, Component) {}

// The smallest angle, in degrees, that turns one rotation into the other.
float AngleBetween(const Quat& a, const Quat& b) {
  // The vector part's length is the sine of half the angle and w its cosine. A quaternion and its
  // negative are the same rotation, so taking w without its sign keeps the result between 0 and
  // 180 degrees.
  const Quat d = glm::inverse(a) * b;  // atan2 keeps small steps exact where acos would not
  return glm::degrees(2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// A component that tweens belong to in place of the object they move.
class Script : public Component {
  GLOAM_CLASS(Script)
};

GLOAM_DESCRIBE(Script, Component) {}

class TransformTweens : public TweenFixture {
 protected:
  TransformTweens() {
    // The parent is moved, turned and scaled so that a child's local and world values differ; a
    // tween that mixed up the two spaces would miss its end.
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
  }
  // The order matters: parent must exist before child is created under it, and both before the
  // constructor body uses them.
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& child = world.CreateObject("Child", &parent);
};

TEST_F(TransformTweens, PositionAndScaleReachTheirEndsInTheirOwnSpace) {
  SceneObject& mover = world.CreateObject("Mover", &parent);
  // The end is a world position, although the child sits under the displaced parent; the two
  // tweens on mover work in local space.
  tweens.MoveTo(child, {0, 0, 5}, 0.5f);
  tweens.LocalMoveTo(mover, {1, 2, 3}, 0.5f).SetEase(Ease::Linear);
  tweens.ScaleTo(mover, {1, 3, 1}, 0.5f);
  // At 60 frames a second, 15 frames are half of the 0.5 s. The local move is linear, so it is
  // then exactly halfway.
  Step(15);
  ExpectNear(mover.transform().LocalPosition(), {0.5f, 1, 1.5f});
  Step(15);
  ExpectNear(child.transform().Position(), {0, 0, 5});
  EXPECT_EQ(mover.transform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(mover.transform().LocalScale(), Vec3(1, 3, 1));
}

// The time given is for a change of length 1 and grows with the length of the change in scale.
// From {1, 1, 1} by {3, 1, 1} the change is 2 long, so 0.5 s becomes 1 s, or 60 frames.
TEST_F(TransformTweens, ScaleByMultipliesAndTakesLongerForABiggerChange) {
  struct Case {
    Vec3 start, factor, end;
    int frames;  // until it completes: sqrt(3) * 0.5 s is 52 frames; no change takes one
  } cases[] = {{{2, 2, 2}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 52},
               {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 52},
               {{1, 2, 3}, {1, 1, 1}, {1, 2, 3}, 1},
               {{1, 1, 1}, {3, 1, 1}, {3, 1, 1}, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "factor " << c.factor.x << " from " << c.start.x);
    child.transform().SetLocalScale(c.start);
    TweenHandle shrink = tweens.ScaleBy(child, c.factor, 0.5f).SetEase(Ease::Linear);
    // Still active one frame before the expected end and finished in the next: together the two
    // checks pin the duration to the frame.
    Step(c.frames - 1);
    EXPECT_TRUE(shrink.IsActive());
    Step();
    EXPECT_FALSE(shrink.IsActive());
    ExpectNear(child.transform().LocalScale(), c.end);
  }
}

struct TurnCase {
  const char* name;
  RotateMode mode;
  bool local;
  float startYaw, endYaw;
  float turn;  // the signed sum of the yaw steps, degrees
};

class Turning : public TransformTweens, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turning, YawTurnsTheWayTheModeSays) {
  const TurnCase& c = GetParam();
  Transform& t = child.transform();
  // Reads the yaw in the same space as the tween under test writes it.
  auto yaw = [&] { return c.local ? t.LocalEulerAngles().y : t.EulerAngles().y; };
  if (c.local)
    t.SetLocalEulerAngles({0, c.startYaw, 0});
  else
    t.SetEulerAngles({0, c.startYaw, 0});
  if (c.local)
    tweens.LocalRotateTo(child, {0, c.endYaw, 0}, 1, c.mode).SetEase(Ease::Linear);
  else
    tweens.RotateTo(child, {0, c.endYaw, 0}, 1, c.mode).SetEase(Ease::Linear);

  // The end angle alone cannot tell a short turn from a long one, so the signed steps are added
  // up. The fastest case, 720 degrees in 60 frames, moves 12 degrees a frame, far below the 180 at
  // which DeltaAngle could mistake the direction.
  float turned = 0, previous = yaw();
  for (int frame = 1; frame <= 60; ++frame) {
    Step();
    turned += DeltaAngle(previous, yaw());
    previous = yaw();
    // A quarter of the way through a linear turn: from 10 to 350, Shortest has gone 5 degrees back
    // to 5, while Euler has gone 85 forward to 95.
    if (frame == 15) {
      EXPECT_NEAR(DeltaAngle(WrapDegrees(c.startYaw + c.turn / 4), yaw()), 0, 0.01f);
    }
  }
  EXPECT_NEAR(turned, c.turn, 0.01f);
  // Compared as a difference of angles, so that 359.99 and 0 count as close and an end of 720
  // matches 0.
  EXPECT_NEAR(DeltaAngle(WrapDegrees(c.endYaw), yaw()), 0, 0.01f);
  EXPECT_NEAR(t.LocalEulerAngles().x, 0, 0.01f);
}

// The same pair of angles gives different turns by mode: 10 to 350 is -20 for Shortest and 340 for
// Euler, and 0 to 720 is no turn for Shortest and two full ones for Euler.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Turning,
    ::testing::Values(TurnCase{"ShortestWorld", RotateMode::Shortest, false, 10, 350, -20},
                      TurnCase{"ShortestLocal", RotateMode::Shortest, true, 10, 350, -20},
                      TurnCase{"ShortestIgnoresFullTurns", RotateMode::Shortest, false, 0, 720, 0},
                      TurnCase{"EulerTwoFullTurns", RotateMode::Euler, true, 0, 720, 720},
                      TurnCase{"EulerTheLongWay", RotateMode::Euler, false, 10, 350, 340}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransformTweens, LookAtEndsFacingThePointFromWhereItBegan) {
  SceneObject& head = world.CreateObject("Head");
  head.transform().SetEulerAngles({30, 200, 10});
  const Vec3 point{4, 6, 3};
  // The delay is 30 frames, and the head is moved halfway through it. The tween has to take its
  // direction when the delay ends, not when it is created.
  tweens.LookAt(head, point, 1).SetDelay(0.5f);
  Step(15);
  head.transform().SetPosition({1, 2, 3});  // moved while the tween waits
  Step(15);
  // From the new position the point lies at {3, 4, 0}, which gives a facing of {0.6, 0.8, 0}.
  const Vec3 facing = glm::normalize(point - Vec3(1, 2, 3));
  Quat previous = head.transform().Rotation();
  const float between = AngleBetween(previous, LookRotation(facing, kUp));
  float travelled = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    // The small turns add up to the direct angle only if the head follows a single shortest arc; a
    // detour or a swing back would make the sum larger.
    travelled += AngleBetween(previous, head.transform().Rotation());
    previous = head.transform().Rotation();
  }
  ExpectNear(head.transform().Forward(), facing);
  EXPECT_NEAR(head.transform().Right().y, 0, 1e-4f);  // world up is up: no roll
  EXPECT_GT(head.transform().Up().y, 0);
  EXPECT_GT(between, 90);  // a turn where the long way would be a different path
  EXPECT_NEAR(travelled, between, 0.05f);
}

TEST_F(TransformTweens, ObjectIsTheDefaultTargetAndItsRemovalStopsTheTween) {
  SceneObject& door = world.CreateObject("Door");
  Script& script = *world.CreateObject("Script").AddComponent<Script>();
  TweenHandle slide = tweens.MoveTo(door, {0, 0, 4}, 1);
  TweenHandle swing = tweens.RotateTo(door, {0, 90, 0}, 1).SetTarget(&script);
  TweenHandle grow = tweens.ScaleTo(child, {3, 3, 3}, 1);
  // Finds slide through its default target, the door. The swing turns the same door but was given
  // the script as its target, so it survives.
  EXPECT_EQ(tweens.KillByTarget(&door), 1);
  EXPECT_FALSE(slide.IsActive());
  EXPECT_TRUE(swing.IsActive());

  bool completed = false;
  swing.OnComplete([&] { completed = true; });
  Step(10);
  world.Remove(door);    // the driven object goes, though the tween's target stays
  world.Remove(parent);  // takes the child with it
  // 100 frames are well past the one-second durations, so a tween that had outlived its object
  // would have completed by now and set the flag.
  Step(100);
  EXPECT_FALSE(swing.IsActive());
  EXPECT_FALSE(grow.IsActive());
  // Being stopped by a removal does not count as completing, so the callback stays silent.
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TransformTweens, FieldOfViewTweensTheCameraAndStopWithIt) {
  FakeCamera& camera = *world.CreateObject("Camera").AddComponent<FakeCamera>();
  TweenHandle zoom = tweens.FieldOfViewTo(Ref<FakeCamera>(camera), 30, 0.5f).SetEase(Ease::Linear);
  Step(15);
  // Halfway from the initial 60 degrees to 30.
  EXPECT_NEAR(camera.fieldOfView, 45, 1e-3f);
  Step(15);
  EXPECT_EQ(camera.fieldOfView, 30);
  EXPECT_FALSE(zoom.IsActive());

  tweens.FieldOfViewTo(Ref<FakeCamera>(camera), 90, 1);
  // Without SetTarget, this tween belongs to the camera component, not to the scene object that
  // carries it.
  EXPECT_EQ(tweens.KillByTarget(&camera), 1);

  TweenHandle back = tweens.FieldOfViewTo(Ref<FakeCamera>(camera), 65, 1);
  Step(10);
  // Removes the component alone; that is enough to stop the tween.
  world.Remove(camera);
  Step(100);
  EXPECT_FALSE(back.IsActive());

  // An empty reference is accepted: the handle that comes back is inactive and no tween is left
  // running.
  EXPECT_FALSE(tweens.FieldOfViewTo(Ref<FakeCamera>(), 65, 1).IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace gloam
