#pragma once
// Reading the JSON texts of level data, assets and playtests. Every reader parses through
// ParseJsonText, so that every file kind refuses the same things with the line where they are:
// text that is not JSON, a number too large for a double, nesting deeper than kMaxJsonDepth
// (whatever walks a value later, printing or copying it, recurses) and a key given twice in one
// object. The parsed document keeps no positions, so the result keeps the text (JsonLines) and
// finds where a value starts only when a message asks for it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/field_traits.h"

namespace gloam {

using JsonPointer = Json::json_pointer;

inline constexpr std::size_t kMaxJsonDepth = 256;

class JsonLines {
 public:
  JsonLines() = default;
  // `text` is accepted JSON whose line ends are "\n" or "\r\n".
  explicit JsonLines(std::string text) : text_(std::move(text)) {}
  // The 1-based line where the value at `at` starts; for a pointer the text does not have (a
  // missing key), the line of the nearest enclosing value. Walks the text down the pointer's
  // path, skipping what lies beside it: errors are rare, and a line for every value of a large
  // level would cost more memory than its objects.
  int LineOf(const JsonPointer& at) const;

 private:
  std::string text_;
};

// A text that is not acceptable JSON: `what` is "line N: ..." without the file's name.
struct JsonTextError : std::runtime_error {
  JsonTextError(int at, const std::string& message) : std::runtime_error(message), line(at) {}
  int line;
};

struct JsonText {
  Json data;
  JsonLines lines;
};

// Throws JsonTextError, whose message says what is wrong and, for the parser's own errors, the
// column too ("parse error at line 3, column 7: ...").
JsonText ParseJsonText(std::string_view text);

// The 1-based line of the character at `offset`; "\n", "\r\n" and a lone "\r" each end a line.
int LineAt(std::string_view text, std::size_t offset);

}  // namespace gloam
