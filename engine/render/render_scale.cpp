/*
 * Sums work and budget until a window is full, then moves at most one step and starts over.
 */
#include "engine/render/render_scale.h"

namespace gloam {

void RenderScaleGovernor::Observe(double workSeconds, double budgetSeconds) {
  work_ += workSeconds;
  budget_ += budgetSeconds > 0 ? budgetSeconds : kDefaultBudget;
  if (budget_ < kWindow - 1e-9) return;  // sums of frame budgets land just short of it
  const double share = work_ / budget_;
  if (share > kSlower && step_ + 1 < kSteps.size()) {
    ++step_;
  } else if (step_ > 0) {
    // From 0.75 to 1 the pixels grow 1 / 0.5625 = 1.78 times, so the share must be below about
    // 0.48.
    const double growth = (kSteps[step_ - 1] * kSteps[step_ - 1]) / (kSteps[step_] * kSteps[step_]);
    if (share * growth < kFaster) --step_;
  }
  work_ = budget_ = 0;
}

}  // namespace gloam
