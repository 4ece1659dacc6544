#pragma once
// What the gloam binary does with its command line.

#include "app/options.h"

#include <iosfwd>

namespace gloam::app {

// Runs gloam and returns its exit code; normal output goes to `out`, errors to `err`.
int Run(const Options& options, const char* argv0, std::ostream& out, std::ostream& err);

}  // namespace gloam::app
