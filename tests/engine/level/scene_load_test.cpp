/*
 * Loads well-formed scenes and checks the objects, components, references and hooks that come out,
 * then validates scenes without running them. Most tests share the kHallway text, written as scene
 * "x" through the fixture and loaded with LoadError, where an empty string means success. Later
 * tests cover sections handled by registered functions, and what a World keeps when a load fails.
 * The section handler is registered during static initialisation and hands its value over through
 * a file-level variable.
 */
#include <gmock/gmock.h>

#include "engine/reflect/field_traits.h"
#include "level_fixture.h"

namespace gloam::testing {
namespace {

using ::testing::HasSubstr;

// Meter stands first and refers to Ceiling/Fixture, which is defined after it, so the text only
// loads if references are resolved once the objects exist. The "lamp" path names an object and the
// field's type picks the component on it. An end action may name the component at the end of its
// path, as in Ceiling/Fixture/Lamp, or just the object, as with Meter.
constexpr std::string_view kHallway = R"({
  "name": "hallway",
  "objects": [
    { "name": "Meter", "tag": "Player", "layer": "Haunting",
      "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        { "type": "Gauge", "level": 2.5, "count": 3, "armed": true, "label": "left",
          "offset": [1, 2, 3], "tint": "#ff800080", "target": "Ceiling/Fixture",
          "lamp": "Ceiling/Fixture", "steps": [4, 5], "mood": "scared",
          "onEmpty": [ { "target": "Ceiling/Fixture/Lamp", "call": "Switch" },
                       { "target": "Meter", "call": "Drain", "arg": 0.5 } ] },
        { "type": "Gauge", "enabled": false }
      ],
      "children": [ { "name": "Needle", "position": [0, 0.7, 1], "active": false } ] },
    { "name": "Ceiling",
      "children": [ { "name": "Fixture", "components": [ { "type": "Lamp", "intensity": 3 } ] } ] }
  ] })";

TEST_F(LevelTest, FieldsOfEveryKindAreSetThroughTheClassTables) {
  Scene(kHallway);
  ASSERT_EQ(LoadError(), "");
  SceneObject& meter = Object("Meter");
  // The two Gauge entries become two components in file order, so gauges[0] is the filled one and
  // gauges[1] the disabled one.
  const std::vector<Gauge*> gauges = meter.GetAll<Gauge>();
  ASSERT_EQ(gauges.size(), 2u);
  const Gauge& g = *gauges[0];
  Lamp* lamp = Object("Ceiling/Fixture").Get<Lamp>();
  EXPECT_FLOAT_EQ(g.level, 2.5f);
  EXPECT_EQ(g.count, 3);
  EXPECT_TRUE(g.armed);
  EXPECT_EQ(g.label, "left");
  EXPECT_EQ(g.offset, Vec3(1, 2, 3));
  // The text #ff800080 holds red, green, blue and alpha in that order: ff is 1, 80 is 128 / 255
  // and 00 is 0.
  EXPECT_EQ(g.tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
  EXPECT_EQ(g.target.get(), &Object("Ceiling/Fixture"));
  EXPECT_EQ(g.lamp.get(), lamp);
  EXPECT_EQ(g.steps, (std::vector<int>{4, 5}));
  EXPECT_EQ(g.mood, Mood::Scared);
  EXPECT_TRUE(g.Enabled());
  EXPECT_FALSE(gauges[1]->Enabled());
  EXPECT_FLOAT_EQ(lamp->intensity, 3);

  // Runs both end actions. Switch raises the lamp's counter from 0 to 1, and Drain with the
  // argument 0.5 takes the level of the first Gauge from 2.5 to 2.0, which shows that the target
  // "Meter" led to that Gauge and not to the second one.
  Invoke(g.onEmpty);
  EXPECT_EQ(lamp->switched, 1);
  EXPECT_FLOAT_EQ(g.level, 2.0f);
}

TEST_F(LevelTest, ObjectKeysSetTransformHierarchyTagLayerAndActiveFlag) {
  Scene(kHallway);
  ASSERT_EQ(LoadError(), "");
  SceneObject& meter = Object("Meter");
  SceneObject& needle = Object("Meter/Needle");
  // Only Meter and Ceiling are roots; Needle and Fixture hang below them.
  EXPECT_EQ(world.ActiveScene().Roots().size(), 2u);
  EXPECT_EQ(needle.Parent(), &meter);
  EXPECT_EQ(meter.Tag(), "Player");
  EXPECT_EQ(meter.Layer(), layers::kHaunting);
  EXPECT_EQ(needle.Tag(), "Untagged");
  EXPECT_FALSE(needle.Active());
  EXPECT_TRUE(meter.Active());
  EXPECT_NEAR(meter.transform().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(meter.transform().LocalScale(), Vec3(2));
  // Local (0, 0.7, 1) under a parent at (0, 1, 0), scaled by 2 and turned right by 90 degrees.
  const Vec3 position = needle.transform().Position();
  // Worked through: scaling (0, 0.7, 1) by 2 gives (0, 1.4, 2), the turn brings the 2 from z to x,
  // giving (2, 1.4, 0), and the parent's position lifts it to (2, 2.4, 0). Another order of scale,
  // turn and move would give another point.
  EXPECT_NEAR(position.x, 2, 1e-5);
  EXPECT_NEAR(position.y, 2.4f, 1e-5);
  EXPECT_NEAR(position.z, 0, 1e-5);
}

TEST_F(LevelTest, HooksRunAfterEveryFieldOfTheFileIsSet) {
  // The gauge refers forward to objects defined after it; OnCreate still sees them.
  Scene(kHallway);
  // The flags were recorded inside OnCreate, not read now. If hooks ran object by object during
  // the load, Meter's would run before Ceiling exists and both flags would stay false.
  ASSERT_EQ(LoadError(), "");
  const Gauge& g = GaugeOf("Meter");
  EXPECT_TRUE(g.created);
  EXPECT_TRUE(g.targetSeenAtCreate);
  EXPECT_TRUE(g.lampSeenAtCreate);
}

// A plain name such as "x" is looked up in the scenes folder; this path lies outside it and is
// opened as given.
TEST_F(LevelTest, AScenePathEndingInJsonIsReadAsAFile) {
  content.Write("elsewhere/hall.json", kHallway);
  world.LoadScene(content.Shown("elsewhere/hall.json"));
  EXPECT_NE(world.Find("Ceiling/Fixture"), nullptr);
}

TEST_F(LevelTest, ValidationReportsTheErrorAndRunsNoHook) {
  Scene(kHallway);
  EXPECT_TRUE(ValidateScene("x").empty());
  EXPECT_EQ(Gauge::creations, 0);  // counted by OnCreate
  Scene(R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "level": "full"}]}]})");
  EXPECT_THAT(ValidateScene(content.Shown("scenes/x.json")),
              ::testing::ElementsAre(HasSubstr("x.json:1: object \"A\", component Gauge, field \"level\"")));
}

TEST_F(LevelTest, ValidationReportsEveryErrorOfTheFileOnce) {
  Template("cup", R"({"name": "Cup", "layer": "Sky"})");
  Scene(R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "level": "full"}, {"type": "Gague"}],
   "children": [{"name": "B", "colour": 1}, {"name": "C", "components": [{"type": "Gauge", "count": 0.5}]}]},
  {"template": "cup"},
  {"template": "cup"},
  {"name": "D", "layer": 2.5}],
 "fgo": 1})");
  // ElementsAre demands exactly these seven errors in this order. The template cup is used twice
  // but its error may appear only once.
  EXPECT_THAT(ValidateScene("x"),
              ::testing::ElementsAre(HasSubstr("x.json:7: unknown key \"fgo\" in a scene"),
                                     HasSubstr("x.json:2: object \"A\": no component type named \"Gague\""),
                                     HasSubstr("x.json:3: object \"A/B\": unknown key \"colour\""),
                                     HasSubstr("templates/cup.json:1: object \"Cup\": no layer named \"Sky\""),
                                     HasSubstr("x.json:6: object \"D\": no layer named 2.5"),
                                     HasSubstr("x.json:2: object \"A\", component Gauge, field \"level\""),
                                     HasSubstr("x.json:3: object \"A/C\", component Gauge, field \"count\"")));
}

// A template has its object at the top level, without an "objects" list, so checking the file as a
// scene would reject it. The second text shows that field values are checked in templates too.
TEST_F(LevelTest, ValidationChecksATemplateFileAsATemplate) {
  Template(
      "lamp",
      R"({"name": "Lamp", "children": [{"name": "Bulb", "components": [{"type": "Gauge"}]}]})");
  EXPECT_TRUE(ValidateScene(content.Shown("templates/lamp.json")).empty());
  Template("lamp", R"({"name": "Lamp", "components": [{"type": "Gauge", "level": "full"}]})");
  EXPECT_THAT(ValidateScene(content.Shown("templates/lamp.json")),
              ::testing::ElementsAre(
                  HasSubstr("lamp.json:1: object \"Lamp\", component Gauge, field \"level\"")));
}

// A registered top-level section receives its value; its errors carry the file and line.
double fogDensity = 0;
// Registered before the tests run. The handler only gives the reason for a bad value.
const bool fogSection = RegisterSceneSection("testFog", [](const Json& value, World&) {
  if (!value.is_number()) throw ValueError("expected a density, got " + DescribeJson(value));
  fogDensity = value.get<double>();
});

TEST_F(LevelTest, SceneSectionsReachTheirModule) {
  Scene(R"({"objects": [], "testFog": 0.25})");
  ASSERT_EQ(LoadError(), "");
  EXPECT_DOUBLE_EQ(fogDensity, 0.25);
  // A section name can be taken only once: testFog belongs to the handler above, and "objects" is
  // a key the scene format uses itself.
  EXPECT_THROW(RegisterSceneSection("testFog", [](const Json&, World&) {}), std::logic_error);
  EXPECT_THROW(RegisterSceneSection("objects", [](const Json&, World&) {}), std::logic_error);
}

TEST_F(LevelTest, AFailedLoadLeavesThePreviousSceneAndNoTemplate) {
  Scene(kHallway);
  ASSERT_EQ(LoadError(), "");
  Template("cracked", R"({"name": "Cracked", "components": [{"type": "Lamp", "glow": 1}]})");
  // New stands before the broken template, so the load has already read a good object when it
  // fails; that object must not show up in the World.
  Scene(R"({"objects": [{"name": "New"}, {"template": "cracked"}]})");
  EXPECT_THAT(LoadError(),
              HasSubstr("cracked.json:1: object \"Cracked\", component Lamp: no field \"glow\""));
  EXPECT_NE(world.Find("Meter"), nullptr);
  EXPECT_EQ(world.Find("New"), nullptr);
  EXPECT_EQ(world.Templates().ObjectCount(), 0u);
  // Not cached as broken either: the mended file loads.
  Template("cracked", R"({"name": "Cracked", "components": [{"type": "Lamp", "intensity": 1}]})");
  // The same loader and World try again and the scene text is unchanged; only the template file
  // differs. A remembered failure would show here.
  EXPECT_EQ(LoadError(), "");
  EXPECT_NE(world.Find("Cracked"), nullptr);
}

}  // namespace
}  // namespace gloam::testing
