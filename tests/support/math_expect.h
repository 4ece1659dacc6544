#pragma once
// Expectations on vectors, component by component.

#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace gloam::testing {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace gloam::testing
