/*
 * Checks that a newly built World becomes the current one.
 */
#include "engine/core.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { gloam::World w; EXPECT_EQ(&gloam::World::Current(), &w); }
