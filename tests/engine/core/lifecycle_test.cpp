/*
 * Checks when components get their hooks as objects are created, switched on and off, moved and
 * removed. Probe components write each hook into one shared journal under their label; a test
 * changes the world, steps it by whole frames and compares the entries for a label. Switching an
 * object or component takes effect at once, while the first-frame, frame and late hooks need a
 * step and removal waits for the end of one.
 */
#include "probe.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using testing::Journal;
using testing::JournalOf;
using testing::Probe;
using Entries = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal outlives a test, so entries of an earlier one would be counted here.
  void SetUp() override { Journal().clear(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
  }
  // Outside a batch the create entry would go under the default label "p", and JournalOf(label)
  // would miss it.
  Probe& AddProbe(SceneObject& object, const std::string& label) {
    world.BeginBatch();  // so the label is set before the creation hook
    auto* p = object.AddComponent<Probe>();
    p->label = label;
    world.EndBatch();
    return *p;
  }
  World world;
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
  SceneObject& object = world.CreateObject("A");
  AddProbe(object, "a");
  EXPECT_EQ(JournalOf("a"), (Entries{"create", "activate"}));
  Step(2);
  EXPECT_EQ(JournalOf("a"), (Entries{"create", "activate", "first", "frame", "late", "frame", "late"}));
}

TEST_F(Lifecycle, CreationWaitsForTheObjectToBeActive) {
  SceneObject& object = world.CreateObject("A");
  // Adding the component to an inactive object must leave it without hooks, even across a frame.
  object.Activate(false);
  Probe& p = AddProbe(object, "a");
  Step();
  EXPECT_TRUE(JournalOf("a").empty());
  EXPECT_FALSE(p.Live());
  object.Activate(true);
  Step();
  EXPECT_EQ(JournalOf("a"), (Entries{"create", "activate", "first", "frame", "late"}));
  object.Activate(false);
  object.Activate(true);
  Step();
  // Creation and the first frame happen once in a component's life.
  EXPECT_EQ(JournalOf("a"), (Entries{"create", "activate", "first", "frame", "late", "deactivate",
                                     "activate", "frame", "late"}));
}

TEST_F(Lifecycle, ParentActivationReachesDescendantsAndDisabledComponentsSkipFrames) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& leaf = world.CreateObject("Leaf", &root);
  Probe& p = AddProbe(leaf, "leaf");
  Step();
  root.Activate(false);
  // Live() takes the ancestors into account, while Active() is the object's own flag, which
  // switching the root leaves alone.
  EXPECT_FALSE(leaf.Live());
  EXPECT_TRUE(leaf.Active());
  // Disabled while already inactive, the probe gets no second deactivate, and turning the root on
  // again neither activates it nor runs its frames.
  p.SetEnabled(false);
  root.Activate(true);
  Step();
  EXPECT_EQ(JournalOf("leaf"), (Entries{"create", "activate", "first", "frame", "late", "deactivate"}));
  p.SetEnabled(true);
  EXPECT_EQ(JournalOf("leaf").back(), "activate");
}

TEST_F(Lifecycle, ANewParentDecidesWhetherATreeIsActive) {
  SceneObject& off = world.CreateObject("Off");
  off.Activate(false);
  SceneObject& mover = world.CreateObject("Mover");
  SceneObject& leaf = world.CreateObject("Leaf", &mover);
  AddProbe(leaf, "leaf");
  Step();
  // The move alone switches the tree off, so the step that follows adds no entry for the leaf.
  mover.SetParent(&off);
  EXPECT_FALSE(leaf.Live());
  Step();
  SceneObject& born = world.CreateObject("Born", &leaf);  // under an inactive tree
  EXPECT_FALSE(born.Live());
  // Back among the roots the whole tree goes live, including Born, which was created while it was
  // off.
  mover.SetParent(nullptr);
  EXPECT_TRUE(born.Live());
  Step();
  EXPECT_EQ(JournalOf("leaf"),
            (Entries{"create", "activate", "first", "frame", "late", "deactivate", "activate", "frame", "late"}));
}

TEST_F(Lifecycle, AComponentAddedDuringAFrameStartsOnTheNext) {
  SceneObject& object = world.CreateObject("A");
  Step();
  AddProbe(object, "late-comer");
  // Creation and activation come at once, but the first-frame hook waits for the next step.
  EXPECT_EQ(JournalOf("late-comer"), (Entries{"create", "activate"}));
  Step();
  EXPECT_EQ(JournalOf("late-comer"), (Entries{"create", "activate", "first", "frame", "late"}));
}

TEST_F(Lifecycle, AComponentThatHidesItsObjectOnCreationStaysHidden) {
  SceneObject& ghost = world.CreateObject("Ghost");
  world.BeginBatch();
  // Added before the probe, so that its creation hook hides the object first when the batch ends.
  // The probe's own creation then has to wait.
  ghost.AddComponent<testing::SelfHider>();
  auto* p = ghost.AddComponent<Probe>();
  p->label = "g";
  world.EndBatch();
  Step();
  EXPECT_FALSE(ghost.Active());
  EXPECT_TRUE(JournalOf("g").empty());
  // The hider's creation hook has already run and does not run again, so this time the object
  // stays active.
  ghost.Activate(true);
  Step();
  EXPECT_EQ(JournalOf("g"), (Entries{"create", "activate", "first", "frame", "late"}));
}

TEST_F(Lifecycle, RemovalWaitsForTheEndOfTheFrameAndEmptiesHandles) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& leaf = world.CreateObject("Leaf", &root);
  Probe& p = AddProbe(leaf, "leaf");
  Ref<SceneObject> rootRef(root);
  Ref<Probe> probeRef(p);
  Step();
  world.Remove(root);
  EXPECT_TRUE(rootRef);  // still there until the frame ends
  EXPECT_TRUE(root.IsRemovalPending());
  Step();
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(world.Find("Root"), nullptr);
  // The frame in which the removal is pending still runs in full: a second frame and late come
  // before deactivate and remove.
  EXPECT_EQ(JournalOf("leaf"), (Entries{"create", "activate", "first", "frame", "late", "frame",
                                        "late", "deactivate", "remove"}));
  Step();
  EXPECT_EQ(JournalOf("leaf").size(), 9u);  // nothing after removal
}

TEST_F(Lifecycle, RemovingOneComponentKeepsTheObject) {
  SceneObject& object = world.CreateObject("A");
  Probe& p = AddProbe(object, "a");
  Ref<Probe> ref(p);
  // Removed before it ever had a frame, the component still gets its first, frame and late hooks
  // in the step below.
  world.Remove(p);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(object.Components().empty());
  EXPECT_EQ(JournalOf("a"), (Entries{"create", "activate", "first", "frame", "late", "deactivate", "remove"}));
}

TEST_F(Lifecycle, HandlesToRecycledSlotsStayEmpty) {
  Ref<SceneObject> first(world.CreateObject("First"));
  world.Remove(*first);
  Step();
  SceneObject& second = world.CreateObject("Second");  // likely reuses the slot
  // The old handle must not lead to the new object, even if both had the same slot.
  EXPECT_FALSE(first);
  EXPECT_NE(first.Id(), second.Id());
}

}  // namespace
}  // namespace gloam
