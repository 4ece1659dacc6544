/*
 * Runs the binary through a shell and returns its exit code and printed text.
 */
#include "gloam_process.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace gloam::testing {

Outcome Gloam(const std::string& args, const std::string& environment) {
  // The shell splits args, so paths with spaces need quotes from the caller.
  const std::string command = "cd " GLOAM_SOURCE_DIR " && " + environment + " " GLOAM_BINARY " " +
                              args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "could not start " + command};
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A run ended by a signal has no exit code and reports -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace gloam::testing
