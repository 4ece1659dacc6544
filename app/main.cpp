/*
 * Turns the process arguments into options, prints a parse error and exits with 2, or hands over
 * to Run.
 */
#include "app/options.h"
#include "app/run.h"

#include <iostream>

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const gloam::app::ParseResult parsed = gloam::app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "gloam: " << parsed.error << "\n";
    return 2;
  }
  return gloam::app::Run(parsed.options, argv[0], std::cout, std::cerr);
}
