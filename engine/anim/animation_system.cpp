/*
 * Advances the listed animators in the order they were added; Animator's activation hooks add and
 * remove them.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace gloam {

namespace {
const SystemRegistrar<AnimationSystem> registrar(0);
}  // namespace

void AnimationSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Animate) return;
  const float frameTime = world().clock().frameTime;
  // A zero frame time ends the step before anything is tested or written.
  if (frameTime == 0) return;
  for (const Ref<Animator>& animator : animators_)
    if (Animator* a = animator.get()) a->Advance(frameTime);
}

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }

// Sweeps out references whose animator is gone as well.
void AnimationSystem::Drop(const Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.get() == &animator; });
}

}  // namespace gloam
