/*
 * Checks how a tree of scene objects behaves when it is posed, reparented, searched and copied.
 * The tests share a fixture whose World holds Parent with Child below it, so a pose set on parent
 * has to show in the world values read from child. Steps within a test build on each other: later
 * expectations rely on the poses and parents set above them.
 */
#include "probe.h"

#include "tests/support/math_expect.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using testing::ExpectNear;

class Hierarchy : public ::testing::Test {
 protected:
  World world;
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& child = world.CreateObject("Child", &parent);
};

TEST_F(Hierarchy, WorldPoseComposesParentTranslationRotationAndScale) {
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it to (2, 0, 0), and the parent's
  // 10 makes x 12. Adding the translation before the scale would double it too and give 22.
  ExpectNear(child.transform().Position(), {12, 0, 0});
  ExpectNear(child.transform().Forward(), {1, 0, 0});
  ExpectNear(child.transform().LossyScale(), {2, 2, 2});

  child.transform().SetPosition({10, 4, 0});
  // Setting a world position goes backwards through the parent: (10, 4, 0) less (10, 0, 0) is (0,
  // 4, 0), the yaw leaves y alone, and the scale halves it to 2.
  ExpectNear(child.transform().LocalPosition(), {0, 2, 0});
  child.transform().SetRotation(QuatFromEuler({0, 0, 0}));
  // Facing world forward under a parent turned by 90 takes a local yaw of -90, which reads back as
  // 270.
  ExpectNear(child.transform().LocalEulerAngles(), {0, 270, 0}, 1e-3f);
  ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({1, 2, 3})),
             {1, 2, 3});
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  parent.transform().SetLocalPosition({5, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  SceneObject& other = world.CreateObject("Other");
  other.transform().SetLocalPosition({1, 1, 1});

  // To stay at (1, 1, 1) under the moved and turned parent, the local position has to become (-1,
  // 1, -4).
  other.SetParent(&parent, /*keepWorldPose=*/true);
  ExpectNear(other.transform().Position(), {1, 1, 1});
  ExpectNear(other.transform().Forward(), {0, 0, 1});
  EXPECT_EQ(other.Path(), "Parent/Other");

  other.SetParent(nullptr, /*keepWorldPose=*/false);
  // The local position is kept as it stands, so the object jumps in the world from (1, 1, 1) to
  // (-1, 1, -4). For a root the two positions are the same.
  ExpectNear(other.transform().Position(), other.transform().LocalPosition());
  EXPECT_EQ(other.Parent(), nullptr);
  EXPECT_EQ(world.ActiveScene().Roots().back(), &other);

  parent.SetParent(&child);  // into its own subtree: refused
  EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(Hierarchy, AWorldRevisionMovesWithTheObjectItsAncestorsAndANewParentOnly) {
  SceneObject& grandchild = world.CreateObject("Grandchild", &child);
  SceneObject& other = world.CreateObject("Other");
  const Transform& t = grandchild.transform();
  std::uint64_t seen = t.WorldRevision();
  // A call also stores the revision it saw, so one change is reported once and the next call
  // speaks of what came after it.
  const auto moved = [&] {
    const bool changed = t.WorldRevision() != seen;
    seen = t.WorldRevision();
    return changed;
  };
  other.transform().SetLocalPosition({1, 0, 0});
  EXPECT_FALSE(moved()) << "a stranger moved";
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(moved()) << "the root turned";
  // The grandchild's own transform was not touched: its world revision is that of the ancestor
  // changed last.
  EXPECT_EQ(t.WorldRevision(), parent.transform().Revision());
  grandchild.transform().SetLocalScale({2, 2, 2});
  EXPECT_TRUE(moved()) << "its own scale";
  child.SetParent(&other);
  EXPECT_TRUE(moved()) << "a new grandparent";
  parent.transform().SetLocalPosition({0, 5, 0});
  EXPECT_FALSE(moved()) << "the former root moved";
  other.transform().SetLocalPosition({0, 0, 3});
  EXPECT_TRUE(moved()) << "the new root moved";
  EXPECT_EQ(child.transform().WorldRevision(), other.transform().Revision());
}

TEST_F(Hierarchy, FindsByNamePathAndTag) {
  SceneObject& grandchild = world.CreateObject("Leaf", &child);
  grandchild.SetTag("Player");
  EXPECT_EQ(world.Find("Parent/Child/Leaf"), &grandchild);
  // A path given to an object starts below that object, while a path given to the world starts
  // with a root's name.
  EXPECT_EQ(parent.Find("Child/Leaf"), &grandchild);
  EXPECT_EQ(world.Find("Parent/Nope"), nullptr);
  EXPECT_EQ(world.FindWithTag("Player"), &grandchild);
  child.Activate(false);
  EXPECT_EQ(world.Find("Parent/Child/Leaf"), &grandchild);  // paths find inactive objects
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);          // tags find active ones only
  EXPECT_EQ(layers::Index("Haunting"), layers::kHaunting);
  EXPECT_EQ(layers::Index("Ignore Raycast"), layers::kIgnoreRaycast);
  EXPECT_EQ(layers::Index("Nope"), -1);
}

TEST_F(Hierarchy, CopyingATreeLeadsInnerReferencesToTheCopies) {
  auto* probe = child.AddComponent<testing::Probe>();
  probe->label = "copied";
  probe->other = &parent;  // inside the copied tree
  auto* outside = parent.AddComponent<testing::Probe>();
  SceneObject& stranger = world.CreateObject("Stranger");
  outside->other = &stranger;  // outside the tree
  parent.transform().SetLocalPosition({3, 0, 0});

  SceneObject& copy = world.Copy(parent);
  ASSERT_EQ(copy.Children().size(), 1u);
  auto* copiedProbe = copy.Child(0)->Get<testing::Probe>();
  ASSERT_NE(copiedProbe, nullptr);
  EXPECT_EQ(copiedProbe->label, "copied");
  // The original pointed at parent, so the copy has to point at copy. Left as it was, the
  // reference would tie the new tree to the old one.
  EXPECT_EQ(copiedProbe->other.get(), &copy);
  EXPECT_EQ(copy.Get<testing::Probe>()->other.get(), &stranger);
  ExpectNear(copy.transform().Position(), {3, 0, 0});
  EXPECT_NE(copy.Id(), parent.Id());
}

}  // namespace
}  // namespace gloam
