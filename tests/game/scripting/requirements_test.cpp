/*
 * Checks the registry of named flags through its static calls, and the reading of its entries from
 * JSON. The fixture puts one registry in a bare world and runs a frame before the tests use IsDone
 * and SetDone, which work on the live registry. The level data test needs no world: it parses text
 * and looks for the item number and the reason in the error.
 */
#include "engine/reflect/field_traits.h"
#include "game/scripting/Requirements.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

class RequirementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& holder = world.CreateObject("Requirements");
    registry = holder.AddComponent<Requirements>();
    // Gate is listed twice with different flags, so a test can tell which entry is read and
    // whether both are written.
    registry->list = {{"Key", false}, {"Gate", false}, {"Gate", true}, {"Lit", true}};
    world.Frame(1.0f / 60);  // the registry's first frame makes it the live one
  }
  World world;
  Requirements* registry = nullptr;
};

TEST_F(RequirementsTest, NamesMatchOnlyWhenSpelledExactly) {
  Requirements::SetDone("Key", true);
  const struct {
    const char* name;
    bool done;
  } cases[] = {{"Key", true}, {"key", false}, {"Key ", false}, {" Key", false},
               {"Ke", false}, {"", false},    {"Lit", true},   {"Missing", false}};
  for (const auto& c : cases)
    EXPECT_EQ(Requirements::IsDone(c.name), c.done) << '"' << c.name << '"';
}

TEST_F(RequirementsTest, ARepeatedNameIsReadFromItsFirstEntryAndWrittenInAll) {
  // The first Gate is false and the second true, so a false answer shows that the first entry
  // decides.
  EXPECT_FALSE(Requirements::IsDone("Gate"));
  Requirements::SetDone("Gate", true);
  EXPECT_TRUE(registry->list[1].done);
  EXPECT_TRUE(registry->list[2].done);
  Requirements::SetDone("Lit", false);
  EXPECT_FALSE(Requirements::IsDone("Lit"));
}

TEST_F(RequirementsTest, AnUnlistedNameIsNeverAdded) {
  Requirements::SetDone("Missing", true);
  EXPECT_EQ(registry->list.size(), 4u);
  EXPECT_FALSE(Requirements::IsDone("Missing"));
}

TEST(RequirementLevelData, ReadsEntriesAndNamesWhatIsWrong) {
  const auto read = [](const char* text) {
    return FieldTraits<std::vector<Requirement>>::FromJson(Json::parse(text), NoObjects());
  };
  const auto list = read(R"([{"name": "Gate"}, {"name": "Key", "done": true}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0].done);
  EXPECT_TRUE(list[1].done);
  const struct {
    const char* text;
    const char* message;
  } broken[] = {{R"([{"name": "Gate", "don": true}])", "item 0: unknown key \"don\""},
                {R"([{"name": "Gate"}, "Key"])", "item 1: expected {"},
                {R"([{"name": 3}])", "item 0: expected a text"}};
  // A text that is read without an error reaches ADD_FAILURE. Only part of the message is
  // compared, so wording around it may change.
  for (const auto& c : broken) {
    try {
      read(c.text);
      ADD_FAILURE() << c.text << " was read";
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gloam::game
