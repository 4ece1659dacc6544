/*
 * Runs component operations by name in three ways: as calls delayed on the scene clock, as
 * messages delivered to an object, and as end actions read from level data. The tests advance a
 * World in 0.1 s frames and read the counters of Probe components to see what ran. End actions are
 * first parsed, with SceneContext turning their paths into objects, and then carried out by
 * Invoke; a bad entry is already refused while parsing.
 */
#include "engine/reflect/field_traits.h"
#include "probe.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using testing::Probe;

// Resolves paths in the World's active scene, as level data does.
class SceneContext final : public ValueContext {
 public:
  explicit SceneContext(World& world) : world_(world) {}
  SceneObject* FindObject(std::string_view path) const override { return world_.Find(path); }
  // No template is ever found here, so only paths to objects in the scene can resolve.
  SceneObject* FindTemplate(std::string_view) const override { return nullptr; }

 private:
  World& world_;
};

class Calls : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(0.1f);
  }
  // The order of these members matters: they are initialized from top to bottom, and the object
  // needs the world just as the probe needs the object.
  World world;
  SceneObject& object = world.CreateObject("Box");
  Probe& probe = *object.AddComponent<Probe>();
};

TEST_F(Calls, DelayedCallsRunWhenDueEachScheduleAddingOne) {
  // With frames of 0.1 s, a delay of 0.25 s is not yet due at 0.2 s and runs in the third frame.
  // The two equal schedules count separately and bring the counter to 2.
  probe.Schedule("Bump", 0.25f);
  probe.Schedule("Bump", 0.25f);
  probe.Schedule("Bump", 0.5f);
  EXPECT_TRUE(probe.IsScheduled("Bump"));
  Step(2);
  EXPECT_EQ(probe.counter, 0);
  Step();  // 0.3 s
  EXPECT_EQ(probe.counter, 2);
  Step(2);  // 0.5 s, due exactly on a frame boundary built from float steps
  EXPECT_EQ(probe.counter, 3);
  EXPECT_FALSE(probe.IsScheduled("Bump"));
}

TEST_F(Calls, DelayedCallsPauseAtClockScaleZero) {
  probe.Schedule("Bump", 0.15f);
  Step();
  // 0.1 s of the 0.15 s delay passes here. The 50 frames at scale 0 add nothing to scene time, and
  // the first frame at scale 1 reaches 0.2 s and runs the call.
  world.clock().scale = 0;
  Step(50);
  EXPECT_EQ(probe.counter, 0);
  EXPECT_NEAR(world.clock().sceneTime, 0.1f, 1e-6f);
  world.clock().scale = 1;
  Step();
  EXPECT_EQ(probe.counter, 1);
}

TEST_F(Calls, RemovalAndCancellingDropPendingCalls) {
  probe.Schedule("Bump", 0.1f);
  Probe& second = *world.CreateObject("Other").AddComponent<Probe>();
  second.Schedule("Bump", 0.3f);
  second.Schedule("Bump", 0.3f);
  probe.CancelScheduled("Bump");
  // The object goes while two of its calls are pending. The 0.5 s that follow pass their due time,
  // so a call kept for the removed component would come up then.
  world.Remove(second.object());
  Step(5);
  EXPECT_EQ(probe.counter, 0);
}

// Delayed calls are named by the code: a name that fits no operation without arguments stops a
// development build where the mistake is.
TEST_F(Calls, UnknownOperationsAreProgrammerErrors) {
  EXPECT_DEBUG_DEATH(probe.Schedule("Explode", 0), "Probe has no operation \"Explode\" to call later");
  // Needs an argument: cannot be a delayed call.
  EXPECT_DEBUG_DEATH(probe.Schedule("Add", 0), "Probe has no operation \"Add\" to call later");
  // EXPECT_DEBUG_DEATH runs its statement in this process when NDEBUG is defined. There the bad
  // schedules must have left nothing behind to run.
  Step();
  EXPECT_EQ(probe.counter, 0);
}

TEST_F(Calls, MessagesReachEveryComponentThatHasTheOperation) {
  Probe& second = *object.AddComponent<Probe>();
  object.AddComponent<testing::SelfHider>();  // has no Bump: skipped
  world.Deliver(object, "Bump");
  // Unlike a delayed call, a message whose name fits no component is simply ignored.
  world.Deliver(object, "NoSuchOperation");
  EXPECT_EQ(probe.counter, 1);
  EXPECT_EQ(second.counter, 1);
}

TEST_F(Calls, EndActionsFromLevelDataRunInOrder) {
  SceneObject& lamp = world.CreateObject("Lamp");
  Probe& lampProbe = *lamp.AddComponent<Probe>();
  const Json data = Json::parse(R"([
    {"target": "Box", "call": "Bump"},
    {"target": "Lamp/Probe", "call": "Add", "arg": 5},
    {"target": "Lamp", "call": "Rename", "arg": "lit"},
    {"target": "Lamp", "call": "Activate", "arg": false},
    {"target": "Box", "call": "CountUp"}
  ])");
  // A target may be an object, whose components are searched for the operation, or a single
  // component as in "Lamp/Probe". Activate acts on the object itself.
  const EndActions actions = FieldTraits<EndActions>::FromJson(data, SceneContext(world));
  Invoke(actions);
  EXPECT_EQ(probe.counter, 1);
  EXPECT_EQ(lampProbe.counter, 5);
  EXPECT_EQ(lampProbe.label, "lit");
  EXPECT_FALSE(lamp.Active());
  // CountUp raises a count on the class, not on one probe, so it is read through Probe.
  EXPECT_EQ(Probe::classWideCount, 1);
  EXPECT_EQ(FieldTraits<EndActions>::ToJson(actions)[1]["target"], "Lamp/Probe");

  world.Remove(lamp);
  Step();
  Invoke(actions);  // a removed target is skipped
  // Box's Bump ran a second time, so the skipped lamp entries did not end the list early.
  EXPECT_EQ(probe.counter, 2);
}

TEST_F(Calls, EndActionErrorsNameTheProblem) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"([{"target": "Nowhere", "call": "Bump"}])",
       "no object or component at the path \"Nowhere\""},
      {R"([{"target": "Box", "call": "Fly"}])", "no component of \"Box\" has an operation \"Fly\""},
      {R"([{"target": "Box/Probe", "call": "Fly"}])", "Probe has no operation \"Fly\""},
      {R"([{"target": "Box", "call": "Add", "arg": "many"}])",
       "argument of \"Add\": expected a whole number"},
      {R"([{"target": "Box", "call": "Add"}])", "\"Add\" needs an argument (int)"},
      {R"([{"target": "Box", "call": "Bump", "arg": 1}])", "\"Bump\" takes no argument"},
      {R"([{"target": "Box", "call": "Activate"}])", "Activate needs an argument"},
      {R"([{"target": "Box", "call": "Bump", "when": 1}])", "unknown key \"when\""},
      {R"({"target": "Box"})", "expected a list of end actions"},
  };
  for (const auto& c : cases) {
    try {
      // Nothing is invoked: a wrong path, operation, argument or key must throw while the data is
      // being read.
      FieldTraits<EndActions>::FromJson(Json::parse(c.json), SceneContext(world));
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << " lacks " << c.message;
    }
  }
}

}  // namespace
}  // namespace gloam
