/*
 * JsonLines takes a JSON text and answers which line a JSON pointer's value starts on, which lets
 * errors found after parsing name a line.
 */
#include "engine/level/json_lines.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(JsonLines, PointersMapToTheLineWhereTheirValueStarts) {
  const std::string text = R"({
  "a": 1,
  "b": [10,
        [20, {"c": "x\"]y"}],
        {}],
  "d\/e~f": {"g":
     true},
  "h": "tab\t, brace } bracket ]"
})";
  ASSERT_FALSE(Json::parse(text, nullptr, false).is_discarded());
  const JsonLines lines(text);
  const std::pair<const char*, int> cases[] = {
      {"", 1},           {"/a", 2},       {"/b", 3},       {"/b/0", 3},
      {"/b/1", 4},       {"/b/1/1/c", 4}, {"/b/2", 5},     {"/d~1e~0f", 6},
      {"/d~1e~0f/g", 7}, {"/h", 8},       {"/missing", 1},  // a missing key: the enclosing value
      {"/b/1/7", 4},
  };
  for (const auto& [pointer, line] : cases)
    EXPECT_EQ(lines.LineOf(JsonPointer(pointer)), line) << pointer;
}

TEST(JsonLines, DeepNestingNeedsNoDeepCallStack) {
  // One call per level could exhaust the stack at this depth.
  const std::size_t depth = 50000;
  const std::string text = "\n" + std::string(depth, '[') + std::string(depth, ']');
  const JsonLines lines(text);
  EXPECT_EQ(lines.LineOf(JsonPointer("/0/0/0")), 2);
}

TEST(JsonLines, LineAtCountsLineBreaksBeforeTheOffset) {
  EXPECT_EQ(LineAt("a\nb\nc", 0), 1);
  EXPECT_EQ(LineAt("a\nb\nc", 2), 2);
  EXPECT_EQ(LineAt("a\nb\nc", 99), 3);
}

}  // namespace
}  // namespace gloam
