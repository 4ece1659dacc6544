#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace gloam {

FramePacer::FramePacer(Clock now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

FramePacer::FramePacer()
    : FramePacer(
          [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

double FramePacer::Budget(int targetFrameRate, bool vsync) {
  if (targetFrameRate <= 0) return vsync ? 0.0 : 1.0 / kDefaultFrameRate;
  return 1.0 / targetFrameRate;
}

float FramePacer::BeginFrame() {
  const double now = now_();
  const double elapsed = frameStart_ < 0 ? 1.0 / kDefaultFrameRate : now - frameStart_;
  frameStart_ = now;
  return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(kMaxFrameTime)));
}

void FramePacer::EndFrame(double budget) {
  if (budget <= 0) return;
  // Frames end on a grid of budget-long steps, so a sleep that wakes late shortens the next
  // frame's wait rather than slowing the whole loop; behind by more than a frame, the grid
  // starts again from now instead of rushing to catch up.
  const double now = now_();
  deadline_ = (deadline_ < 0 ? frameStart_ : deadline_) + budget;
  if (deadline_ < now - budget) deadline_ = now;
  if (deadline_ > now) sleep_(deadline_ - now);
}

bool FramePacer::Due(double budget) const {
  return budget <= 0 || deadline_ < 0 || now_() >= deadline_ - budget / 4;
}

}  // namespace gloam
