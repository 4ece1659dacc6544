/*
 * Feeds the level loader scenes and templates that are broken in one way each and checks what the
 * thrown LevelError says and what the World still holds. The rows of kBadFiles give the texts and
 * the message fragments; one test writes each row into the content folder and loads it into a
 * World of its own, while the fixture's loader is shared by the rows. The section handler
 * registered during static initialisation has to be in place before the row that uses it runs. The
 * remaining tests compare whole messages and cover scene paths that hold no readable file.
 */
#include <gmock/gmock.h>

#include "level_fixture.h"

namespace gloam::testing {
namespace {

using ::testing::HasSubstr;

// One row of the table. Rows are brace-initialised in member order, so a new member belongs at the
// end with a default, as templateObjectsLeft has, or the existing rows no longer line up.
struct BadFile {
  const char* what;
  // Written as scenes/x.json, which is why the expected messages speak of x.json.
  std::string scene;
  // Pairs of template name and text; the name becomes the file templates/<name>.json.
  std::vector<std::pair<std::string, std::string>> templates;
  std::vector<std::string> fragments;   // each must be in the message
  std::size_t templateObjectsLeft = 0;  // of templates that loaded before the error
};

// A scene whose one object nests `depth` children deep.
std::string DeepTree(int depth) {
  std::string text = "{\"objects\": [";
  for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
  // Closes one children list and one object for each level opened above; the last "]}" then closes
  // the objects list and the scene. A depth of 1 gives {"objects": [{"name": "n", "children":
  // []}]}.
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Line numbers in the expectations count from the opening brace of each scene text.
const BadFile kBadFiles[] = {
    {"nesting deeper than any reader walks",
     "{\"objects\": [\n" + std::string(100000, '[') + std::string(100000, ']') + "]}",
     {},
     {"x.json:2: values nest deeper than 256 levels"}},
    {"object tree deeper than any reader walks", DeepTree(5000), {}, {"x.json:1: values nest deeper"}},
    {"a huge unknown key is shown as an excerpt",
     R"({"objects": [{"name": "A", ")" + std::string(1000000, 'k') + R"(": 1}]})",
     {},
     {"x.json:1: object \"A\": unknown key \"kkkk", "k...\""}},
    {"number too large for a double",
     R"({"objects": [
  {"name": "A", "position": [1e309, 0, 0]}]})",
     {},
     {"x.json:2: the number 1e309 is too large"}},
    {"number too large for a float",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "offset": [1e39, 0, 0]}]}]})",
     {},
     {"x.json:3: ", "field \"offset\": the number 1e+39 is too large"}},
    {"whole number that does not fit",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "count": 4294967336}]}]})",
     {},
     {"x.json:3: ", "field \"count\": expected a whole number from -2147483648 to 2147483647, got "
      "the number 4294967336"}},
    {"whole number written as a large float",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "steps": [1, 1e10]}]}]})",
     {},
     {"x.json:3: ", "field \"steps\": item 1: expected a whole number from"}},
    {"value outside the field's range",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Lamp",
    "intensity": 9}]}]})",
     {},
     {"x.json:3: object \"A\", component Lamp, field \"intensity\": expected a number at least 0 "
      "and at most 8, got the number 9"}},
    {"key given twice",
     R"({"objects": [
  {"name": "A",
   "name": "B"}]})",
     {},
     {"x.json:3: the key \"name\" appears twice in one object"}},
    {"lone CR line ends", "{\"objects\": [\r{\"name\": \"A\",\r\"layer\": \"Sky\"}]}", {},
     {"x.json:3: object \"A\": no layer named \"Sky\""}},
    {"bad JSON",
     R"({
  "objects": [
    {"name": "A",}
  ]})",
     {},
     {"x.json:3: ", "parse error at line 3, column 18"}},
    {"not a scene", "[1, 2]", {}, {"x.json:1: a scene is an object"}},
    {"unknown top-level key",
     R"({
  "objects": [],
  "fgo": {}})",
     {},
     {"x.json:3: unknown key \"fgo\" in a scene"}},
    {"section value rejected by its module",
     R"({
  "testFogBad": "thick"})",
     {},
     {"x.json:2: section \"testFogBad\": expected a density, got the text \"thick\""}},
    {"unknown key on an object",
     R"({"objects": [
  {"name": "A",
   "children": [{"name": "B", "colour": 1}]}]})",
     {},
     {"x.json:3: object \"A/B\": unknown key \"colour\""}},
    {"missing name",
     R"({"objects": [
  {"name": "A", "children": [
    {"tag": "T"}]}]})",
     {},
     {"x.json:3: an object under \"A\" has no \"name\""}},
    {"invalid name",
     R"({"objects": [
  {"name": "A/B"}]})",
     {},
     {"x.json:2: a root object: a name is a text, not empty, without '/'; got the text \"A/B\""}},
    {"bad layer",
     R"({"objects": [
  {"name": "A",
   "layer": "Sky"}]})",
     {},
     {"x.json:3: object \"A\": no layer named \"Sky\""}},
    {"bad transform",
     R"({"objects": [
  {"name": "A", "position": [1, 2]}]})",
     {},
     {"x.json:2: object \"A\", position: expected a list of 3 numbers, got a list of 2"}},
    {"component without a type",
     R"({"objects": [
  {"name": "A", "components": [
    {"level": 1}]}]})",
     {},
     {"x.json:3: object \"A\": a component needs a \"type\" text"}},
    {"unknown component type",
     R"({"objects": [
  {"name": "A", "components": [
    {"type": "Gague"}]}]})",
     {},
     {"x.json:3: object \"A\": no component type named \"Gague\""}},
    {"unknown field",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "levle": 1}]}]})",
     {},
     {"x.json:3: object \"A\", component Gauge: no field \"levle\""}},
    {"class-wide field",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "creations": 1}]}]})",
     {},
     {"x.json:2: object \"A\", component Gauge, field \"creations\": a class-wide field"}},
    {"wrong value type",
     R"({"objects": [
  {"name": "Player", "children": [
    {"name": "Pivot", "components": [
      {"type": "Gauge",
       "level": "fast"}]}]}]})",
     {},
     {"x.json:5: object \"Player/Pivot\", component Gauge, field \"level\": expected a number, "
      "got the text \"fast\""}},
    {"wrong enum name",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "mood": "angry"}]}]})",
     {},
     {"x.json:3: ", "field \"mood\": expected one of \"calm\" \"scared\", got the text \"angry\""}},
    {"bad list item",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "steps": [1, 2.5]}]}]})",
     {},
     {"x.json:3: ", "field \"steps\": item 1: expected a whole number"}},
    {"path that names nothing",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "target": "Nobody"}]}]})",
     {},
     {"x.json:3: object \"A\", component Gauge, field \"target\": no object at the path "
      "\"Nobody\""}},
    {"object without the referenced component",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "lamp": "A"}]}]})",
     {},
     {"x.json:3: ", "field \"lamp\": the object \"A\" has no Lamp"}},
    {"unknown operation in an end action",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "onEmpty": [{"target": "A", "call": "Explode"}]}]}]})",
     {},
     {"x.json:3: ",
      "field \"onEmpty\": end action 0: no component of \"A\" has an operation "
      "\"Explode\""}},
    {"template that does not exist",
     R"({"objects": [
  {"name": "A",
   "template": "ghost"}]})",
     {},
     {"x.json:3: object \"A\": no template named \"ghost\""}},
    {"field naming a template that does not exist",
     R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "target": {"template": "ghost"}}]}]})",
     {},
     {"x.json:3: ", "field \"target\": no template named \"ghost\""}},
    {"error inside a template file",
     R"({"objects": [{"template": "cup"}]})",
     {{"cup", R"({"name": "Cup",
  "components": [{"type": "Lamp", "intensity": true}]})"}},
     {"templates/cup.json:2: object \"Cup\", component Lamp, field \"intensity\": expected a "
      "number"}},
    {"bad override of a template",
     R"({"objects": [
  {"template": "cup", "name": "Mug",
   "children": [{"name": "Handle", "components": [{"type": "Lamp", "intensity": "dim"}]}]}]})",
     {{"cup", R"({"name": "Cup", "children": [{"name": "Handle"}]})"}},
     {"x.json:3: object \"Mug/Handle\", component Lamp, field \"intensity\""},
     2},
    {"template that uses itself",
     R"({"objects": [{"template": "a"}]})",
     {{"a", R"({"name": "A", "children": [{"template": "b"}]})"}, {"b", R"({
  "template": "a"})"}},
     {"templates/b.json:2: a root object: the template \"a\" uses itself (a -> b -> a)"}},
};

// The bool exists so that the registration runs as an initialiser, before the tests start. Without
// it, testFogBad would be reported as an unknown key instead of reaching this handler.
const bool badFogSection = RegisterSceneSection("testFogBad", [](const Json& value, World&) {
  // The handler knows neither file nor line. It throws a ValueError with the bare reason, and the
  // expected message shows the loader putting "x.json:2: section "testFogBad": " in front and
  // passing it on as a LevelError.
  throw ValueError("expected a density, got " + DescribeJson(value));
});

// Adding a kind of bad data means adding a row; the checks are the same for each one. They cover
// the message, its length, and the objects left in both scenes of the World.
TEST_F(LevelTest, EachKindOfBadDataStopsTheLoadWithOneClearMessage) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.what);
    // Template files from the row before must go, or a later row could load one that it does not
    // list itself. Two rows use the name "cup" with different texts.
    std::filesystem::remove_all(std::filesystem::path(content.Shown("templates")));
    Scene(bad.scene);
    for (const auto& [name, text] : bad.templates) Template(name, text);
    // A new World for each row keeps the object counts below to this row alone. The loader is the
    // fixture's, so a row also fails if the loader carries over a template from an earlier row.
    World run;
    run.SetSceneSource(&loader);
    // Stays empty when the load succeeds. Since each row lists at least one fragment, a file that
    // loads without an error fails the row. An exception of another type is not caught here and
    // fails the test.
    std::string message;
    try {
      run.LoadScene("x");
    } catch (const LevelError& e) {
      message = e.what();
    }
    // Rows split the expected text into fragments where the part in between is of no interest,
    // such as the object and component between "x.json:3: " and the field name.
    for (const std::string& fragment : bad.fragments) EXPECT_THAT(message, HasSubstr(fragment));
    // Matters for the row whose key has a million characters: the message has to show an excerpt
    // of it. The limit also covers the path of the content folder, with which the message starts.
    EXPECT_LT(message.size(), 400u);
    // Nothing was loaded into this World before, so a count of 0 means that no object of the
    // rejected scene was left behind, even where the error came after some objects had been read.
    EXPECT_EQ(run.ActiveScene().ObjectCount(), 0u);
    // Mostly 0. In the row with the bad override the template itself is fine and stays loaded: Cup
    // and its child Handle make 2.
    EXPECT_EQ(run.Templates().ObjectCount(), bad.templateObjectsLeft);
  }
}

// Compares the whole message, where the table above looks only for parts. The layer is the number
// 3, so it is shown without the quotes that a text such as "Sky" gets.
TEST_F(LevelTest, TheMessageStartsWithTheFileAsShown) {
  Scene(R"({"objects": [{"name": "A", "layer": 3}]})");
  EXPECT_EQ(LoadError(), content.Shown("scenes/x.json") + ":1: object \"A\": no layer named 3");
}

// No scene is written first, so the first load finds nothing at the path of scene "x".
TEST_F(LevelTest, AMissingSceneFileIsNamed) {
  EXPECT_EQ(LoadError(), content.Shown("scenes/x.json") + ": no such file");
  // A folder under the scene's own file name exists but cannot be read as a scene, so the message
  // has to change from the missing file to the wrong kind of file.
  std::filesystem::create_directories(content.Shown("scenes/x.json"));
  EXPECT_EQ(LoadError(), content.Shown("scenes/x.json") + ": not a regular file");
  // A name that leads out of the scenes folder is answered as an unknown scene. ValidateScene
  // returns its errors as a list instead of throwing, and here the list holds exactly one.
  EXPECT_THAT(ValidateScene("../x"), ::testing::ElementsAre(HasSubstr("no scene named \"../x\"")));
}

}  // namespace
}  // namespace gloam::testing
