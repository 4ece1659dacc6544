#pragma once
// Where each value of a JSON text starts. The parsed document keeps no positions, so error
// messages about level data look the line up here by the value's JSON pointer.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/field_traits.h"

namespace gloam {

using JsonPointer = Json::json_pointer;

class JsonLines {
 public:
  // Indexes a text that has already parsed as JSON.
  explicit JsonLines(std::string_view text);

  // The 1-based line where the value at `at` starts; for a pointer the text does not have (a
  // missing key), the line of the nearest enclosing value.
  int LineOf(const JsonPointer& at) const;

 private:
  friend class JsonLineScanner;
  // The values form a tree: value 0 is the whole text, and a value is found from its parent and
  // its key or index. Kept flat, so that deep nesting costs no deep recursion or long keys.
  std::vector<int> lines_;
  std::map<std::pair<std::size_t, std::string>, std::size_t> children_;
};

// The 1-based line of the character at `offset`.
int LineAt(std::string_view text, std::size_t offset);

}  // namespace gloam
