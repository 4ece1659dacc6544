/*
 * Measures the time between frame starts and sleeps off what is left of a frame's budget;
 * BeginFrame has to come before EndFrame, which counts from the start it stored.
 */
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
  // With a budget of 1/60 s and 10 ms spent, about 6.7 ms are left; a budget of 0 never leaves a
  // positive rest, so nothing sleeps.
  const double left = frameStart_ + budget - now_();
  if (left > 0) sleep_(left);
}

}  // namespace gloam
