#pragma once
// FNV-1a, 64 bits, as 16 hex digits: the fingerprint the suite pins a state dump with, and the one
// the model scripts (assets/modelkit.py) record of their sources in each model they write.

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

namespace gloam::testing {

inline std::string Fnv1a(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  std::ostringstream out;
  out << std::hex << std::setw(16) << std::setfill('0') << h;
  return out.str();
}

}  // namespace gloam::testing
