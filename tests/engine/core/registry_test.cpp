// The class registry: a level-data name stands for one class only.
#include "probe.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(ClassRegistryTest, TwoClassesUnderOneNameAreAProgrammerError) {
  const ClassInfo impostor("Probe", nullptr);
  EXPECT_DEBUG_DEATH(ClassRegistry::Get().Add(impostor), "two classes are described as \"Probe\"");
  ClassRegistry::Get().Add(testing::Probe::StaticClass());  // the same class again is no error
  EXPECT_EQ(ClassRegistry::Get().Find("Probe"), &testing::Probe::StaticClass());
}

}  // namespace
}  // namespace gloam
