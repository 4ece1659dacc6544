#pragma once
// Programmer errors: a broken invariant of the code, never bad data (bad data gets a clear
// error naming where it is). In development builds GLOAM_ASSERT stops the program at once with
// the message and where it was broken, so the test or playtest that reaches it fails there; a
// release build leaves the check out and carries on as the code after it says.
//   GLOAM_ASSERT(op != nullptr, Name() + " has no operation \"" + name + "\"");

#include <cstdio>
#include <cstdlib>
#include <string>

namespace gloam::detail {

[[noreturn]] inline void BrokenInvariant(const char* file, int line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: broken invariant: %s\n", file, line, message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace gloam::detail

#ifdef NDEBUG
// The condition stays an unevaluated operand, so what it names still counts as used.
#define GLOAM_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define GLOAM_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::gloam::detail::BrokenInvariant(__FILE__, __LINE__, message))
#endif
