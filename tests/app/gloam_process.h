#pragma once
// Runs the gloam binary from the source folder and collects what it printed.

#include <string>

namespace gloam::testing {

struct Outcome {
  int exitCode;
  std::string output;  // standard output and standard error together
  bool Has(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// `environment` is prefixed to the command, e.g. "ASAN_OPTIONS=detect_leaks=0".
Outcome Gloam(const std::string& args, const std::string& environment = "");

}  // namespace gloam::testing
