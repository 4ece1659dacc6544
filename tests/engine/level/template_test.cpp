/*
 * Checks how scenes and other templates use a template: as independent copies, with entries that
 * override or extend the copy, and as the value of a reference field. The fixture writes the
 * lantern template before each test. Loading a scene that names it puts one original into the
 * World's templates scene, and the instances in the active scene are copied from it. The tests
 * then compare addresses to tell copies from the original.
 */
#include <gmock/gmock.h>

#include "level_fixture.h"

namespace gloam::testing {
namespace {

using ::testing::HasSubstr;

// Inside a template, paths start at its root.
constexpr std::string_view kLantern = R"({
  "name": "Lantern", "tag": "Pickup",
  "components": [ { "type": "Gauge", "level": 5, "target": ".", "lamp": "Glass/Bulb",
                    "onEmpty": [ { "target": "Glass/Bulb/Lamp", "call": "Switch" } ] } ],
  "children": [ { "name": "Glass",
                  "children": [ { "name": "Bulb", "components": [ { "type": "Lamp" } ] } ] } ] })";

// The base fixture is built first, so the content folder is ready when this constructor writes the
// template into it.
class Templates : public LevelTest {
 protected:
  Templates() { Template("lantern", kLantern); }
};

TEST_F(Templates, InstancesAreCopiesWithInternalReferencesLeadingIntoTheCopy) {
  // The first entry renames its copy to A, the second keeps the template's own name, so the two
  // can be found apart.
  Scene(R"({"objects": [ {"template": "lantern", "name": "A"}, {"template": "lantern"} ]})");
  ASSERT_EQ(LoadError(), "");
  for (const char* name : {"A", "Lantern"}) {
    SCOPED_TRACE(name);
    SceneObject& root = Object(name);
    const Gauge& g = *root.Get<Gauge>();
    EXPECT_EQ(root.Tag(), "Pickup");
    EXPECT_FLOAT_EQ(g.level, 5);
    // The path "." means the template's root. In a copy it has to mean that copy's root, neither
    // the original nor the other instance.
    EXPECT_EQ(g.target.get(), &root);
    EXPECT_EQ(g.lamp.get(), root.Find("Glass/Bulb")->Get<Lamp>());
    ASSERT_EQ(g.onEmpty.size(), 1u);
    EXPECT_EQ(g.onEmpty[0].component.get(), g.lamp.get());
    EXPECT_TRUE(g.created);
    EXPECT_TRUE(g.lampSeenAtCreate);
  }
  // Loaded once, kept dormant in the templates scene.
  ASSERT_EQ(world.Templates().Roots().size(), 1u);
  SceneObject& original = *world.Templates().Roots()[0];
  // Asking by name returns the object already in the templates scene; a second load would give
  // another address.
  EXPECT_EQ(&loader.Template(world, "lantern"), &original);
  // OnCreate ran on the copies but not on the original.
  EXPECT_FALSE(original.Get<Gauge>()->created);
}

// Components are matched by type and children by name. The Gauge entry changes the copied Gauge,
// while Lamp and Handle have no match on the root and are added.
TEST_F(Templates, EntryKeysOverrideTheCopyOrAddToIt) {
  Scene(R"({"objects": [
    { "template": "lantern", "name": "A", "position": [1, 2, 3], "tag": "Prop", "active": false,
      "components": [ { "type": "Gauge", "level": 9, "lamp": "Shelf" },
                      { "type": "Lamp", "intensity": 4 } ],
      "children": [ { "name": "Glass", "scale": [2, 2, 2],
                      "children": [ { "name": "Bulb", "components": [ { "type": "Lamp", "intensity": 7 } ] } ] },
                    { "name": "Handle" } ] },
    { "name": "Shelf", "components": [ { "type": "Lamp" } ] } ]})");
  ASSERT_EQ(LoadError(), "");
  SceneObject& a = Object("A");
  const Gauge& g = *a.Get<Gauge>();
  EXPECT_EQ(a.transform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(a.Tag(), "Prop");
  EXPECT_FALSE(a.Active());
  EXPECT_FLOAT_EQ(g.level, 9);
  EXPECT_EQ(g.target.get(), &a);  // untouched fields keep the template's value
  EXPECT_EQ(g.lamp.get(), Object("Shelf").Get<Lamp>());  // overrides resolve in the scene
  // The template's Gauge plus the added Lamp. A third component would mean that the Gauge entry
  // had been added instead of merged.
  ASSERT_EQ(a.Components().size(), 2u);
  EXPECT_FLOAT_EQ(a.Get<Lamp>()->intensity, 4);
  ASSERT_EQ(a.Children().size(), 2u);
  EXPECT_EQ(a.Child(1)->Name(), "Handle");
  SceneObject& bulb = Object("A/Glass/Bulb");
  EXPECT_EQ(Object("A/Glass").transform().LocalScale(), Vec3(2));
  // The Lamp entry for Bulb changes the copied Lamp, so there is still one.
  EXPECT_EQ(bulb.Components().size(), 1u);
  EXPECT_FLOAT_EQ(bulb.Get<Lamp>()->intensity, 7);
  // The template itself is unchanged.
  EXPECT_FLOAT_EQ(loader.Template(world, "lantern").Get<Gauge>()->level, 5);
}

TEST_F(Templates, ATemplateMayBuildOnAnotherAndFieldsMayNameATemplate) {
  Template("post", R"({"template": "lantern", "name": "Post",
                       "children": [ {"name": "Pole"}, {"template": "lantern", "name": "Spare"} ]})");
  Scene(R"({"objects": [ {"template": "post"},
    { "name": "Spawner", "components": [ { "type": "Gauge", "target": {"template": "lantern"} } ] } ]})");
  ASSERT_EQ(LoadError(), "");
  SceneObject& post = Object("Post");
  EXPECT_NE(post.Find("Glass/Bulb"), nullptr);
  EXPECT_NE(post.Find("Pole"), nullptr);
  // The "." of the lantern has passed through two copies, lantern to post and post to scene, and
  // must end at the root of the last one.
  EXPECT_EQ(post.Get<Gauge>()->target.get(), &post);
  SceneObject& spare = Object("Post/Spare");
  EXPECT_EQ(spare.Get<Gauge>()->lamp.get(), spare.Find("Glass/Bulb")->Get<Lamp>());
  // A field that names a template points at the dormant original and makes no copy.
  EXPECT_EQ(GaugeOf("Spawner").target.get(), &loader.Template(world, "lantern"));
  // One root each for post and lantern, although the lantern is used as a base, as a child and by
  // a field.
  EXPECT_EQ(world.Templates().Roots().size(), 2u);
}

// Template throws for a name it cannot load, where FindTemplate returns null and leaves the
// decision to the caller.
TEST_F(Templates, AskingForAMissingTemplateThrows) {
  EXPECT_THROW(loader.Template(world, "ghost"), LevelError);
  EXPECT_EQ(loader.FindTemplate(world, "ghost"), nullptr);
  EXPECT_EQ(loader.FindTemplate(world, "../scenes/x"), nullptr);
}

}  // namespace
}  // namespace gloam::testing
