#include "game/scripting/Requirements.h"

#include <gtest/gtest.h>

namespace gloam::game {
namespace {

class RequirementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& holder = world.CreateObject("Requirements");
    registry = holder.AddComponent<Requirements>();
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
  for (const auto& c : cases) EXPECT_EQ(Requirements::IsDone(c.name), c.done) << '"' << c.name << '"';
}

TEST_F(RequirementsTest, ARepeatedNameIsReadFromItsFirstEntryAndWrittenInAll) {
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

}  // namespace
}  // namespace gloam::game
