#pragma once
// Runs every active, enabled Animator once a frame, in the animation step, by the scaled frame
// time. With a time scale of 0 animators neither advance nor switch states nor write poses.

#include "engine/core/ref.h"
#include "engine/core/system.h"

#include <vector>

namespace gloam {

class Animator;

class AnimationSystem final : public System {
 public:
  using System::System;
  void Step(FramePhase phase) override;

  // Animators join while they are active and enabled.
  void Add(Animator& animator);
  void Drop(const Animator& animator);

 private:
  std::vector<Ref<Animator>> animators_;  // in the order they became active
};

}  // namespace gloam
