/*
 * Creates the folder in the constructor, throwing on failure, and deletes it in the destructor,
 * ignoring errors.
 */
#include "scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace gloam::testing {

ScratchDir::ScratchDir() {
  std::string name = (std::filesystem::temp_directory_path() / "gloam-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable string.
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
  path_ = name;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace gloam::testing
