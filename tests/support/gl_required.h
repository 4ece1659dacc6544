#pragma once
// Tests that draw skip, saying why, on a machine with no OpenGL. Where OpenGL must be there
// (GLOAM_REQUIRE_GL set, as CI sets it) they fail instead, so that a run which lost its GL
// cannot pass by skipping every picture. The reason is a stream expression:
//   if (!context) { GLOAM_SKIP_WITHOUT_GL("no context: " << why); }

#include <gtest/gtest.h>

namespace gloam::testing {

bool GlRequired();

}  // namespace gloam::testing

#define GLOAM_SKIP_WITHOUT_GL(reason)                                            \
  if (::gloam::testing::GlRequired())                                            \
    GTEST_FAIL() << "OpenGL is required here (GLOAM_REQUIRE_GL): " << reason;    \
  else                                                                           \
    GTEST_SKIP() << reason
