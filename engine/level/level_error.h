#pragma once
// The one error a failed load throws: its message names the file, the line, the object, the
// component and the field, as far as they are known.

#include <stdexcept>

namespace gloam {

struct LevelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace gloam
