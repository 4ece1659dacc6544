/*
 * Reads the shipped action asset from the source tree on first use and returns that same string
 * afterwards.
 */
#include "input_fixture.h"

#include <fstream>
#include <sstream>

namespace gloam::testing {

const std::string& GameActionsText() {
  static const std::string text = [] {
    std::ifstream in(GLOAM_SOURCE_DIR "/content/input/GeneralInput.json");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }();
  return text;
}

}  // namespace gloam::testing
