#pragma once
// A World with an empty test scene, stepped at a fixed 60 frames a second.

#include "engine/core.h"
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloam::testing {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  TweenFixture() { world.ResetScene("TweenTest"); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }

  World world;
  TweenSystem& tweens = world.Get<TweenSystem>();
  std::vector<std::string> journal;
};

}  // namespace gloam::testing
