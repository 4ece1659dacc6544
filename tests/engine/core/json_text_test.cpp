/*
 * Checks how JSON values and text offsets map to line numbers, and which error ParseJsonText
 * throws for a text it refuses. Lines count from 1, and a JsonTextError carries its line next to a
 * short message.
 */
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(JsonText, PointersMapToTheLineWhereTheirValueStarts) {
  const std::string text = R"({
  "a": 1,
  "b": [10,
        [20, {"c": "x\"]y"}],
        {}],
  "d\/e~f": {"g":
     true},
  "h": "tab\t, brace } bracket ]"
})";
  const JsonLines lines = ParseJsonText(text).lines;
  // In a JSON pointer ~1 stands for / and ~0 for ~, so /d~1e~0f is the key d/e~f. A missing index
  // gives the line of its array.
  const std::pair<const char*, int> cases[] = {
      {"", 1},           {"/a", 2},       {"/b", 3},       {"/b/0", 3},
      {"/b/1", 4},       {"/b/1/1/c", 4}, {"/b/2", 5},     {"/d~1e~0f", 6},
      {"/d~1e~0f/g", 7}, {"/h", 8},       {"/missing", 1},  // a missing key: the enclosing value
      {"/b/1/7", 4},
  };
  for (const auto& [pointer, line] : cases)
    EXPECT_EQ(lines.LineOf(JsonPointer(pointer)), line) << pointer;
}

TEST(JsonText, RefusedTextsNameTheirLine) {
  // Nested exactly to the limit, which still has to parse at the end of the test.
  const std::string deep = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  const std::string tooDeep = "\n\n" + std::string(100000, '[') + std::string(100000, ']');
  // A key may recur in sibling objects, as "a" does in the second text. 1e309 lies above the
  // largest double, about 1.8e308.
  const struct {
    std::string text;
    int line;
    const char* message;
  } cases[] = {
      {"{\n  \"a\": 1,\n  \"a\": 2}", 3, "the key \"a\" appears twice in one object"},
      {"[1,\n {\"b\": {\"a\": 1}, \"c\": {\"a\": 1}},\n {\"b\": 1, \"b\": 1}]", 3, "\"b\" appears twice"},
      {tooDeep, 3, "values nest deeper than 256 levels"},
      {"[1,\n 1e309]", 2, "the number 1e309 is too large"},
      {"{\r\"a\": 1,\r\"b\": }", 3, "parse error at line 3, column 6"},  // lone CR line ends
      {"{\r\n\"a\": 1,\r\n\"b\": }", 3, "parse error at line 3"},
      {"[\"" + std::string(100000, 'x') + "]", 1, "..."},  // a short excerpt of a long token
  };
  for (const auto& c : cases) {
    try {
      ParseJsonText(c.text);
      ADD_FAILURE() << "accepted " << c.text.substr(0, 40);
    } catch (const JsonTextError& e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_LT(std::string(e.what()).size(), 300u);
    }
  }
  EXPECT_NO_THROW(ParseJsonText(deep));
}

TEST(JsonText, LineAtCountsEveryKindOfLineEnd) {
  EXPECT_EQ(LineAt("a\nb\nc", 0), 1);
  EXPECT_EQ(LineAt("a\nb\nc", 2), 2);
  EXPECT_EQ(LineAt("a\nb\nc", 99), 3);
  EXPECT_EQ(LineAt("a\rb\r\nc", 99), 3);
}

}  // namespace
}  // namespace gloam
