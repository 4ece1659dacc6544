#pragma once
// The main loop's clock: real frame times, clamped so that a stall (a breakpoint, a dragged
// window) does not turn into one huge step, and waiting out the rest of the frame budget when
// the display does not pace the loop itself. The clock and the sleep are given, so tests can
// drive it without waiting.

#include <functional>

namespace gloam {

class FramePacer {
 public:
  static constexpr float kMaxFrameTime = 0.1f;
  static constexpr int kDefaultFrameRate = 60;

  using Clock = std::function<double()>;        // seconds, monotonic
  using Sleep = std::function<void(double)>;    // seconds
  FramePacer(Clock now, Sleep sleep);
  // The system's monotonic clock and sleep.
  FramePacer();

  // Seconds each frame should take: 0 with vsync and the default rate (the display paces),
  // else 1 / rate (-1 meaning the default of 60).
  static double Budget(int targetFrameRate, bool vsync);

  // Starts a frame; returns the real time since the last one began, clamped (1 / 60 for the
  // first frame, which has no predecessor).
  float BeginFrame();
  // Ends a frame: sleeps until `budget` seconds have passed since the last frame's end was due
  // (since this frame began, for the first), so that late wake-ups do not add up.
  void EndFrame(double budget);
  // Whether the next frame is due, for a loop that is called back (a browser's animation
  // frames) rather than one that sleeps: its pacer's sleep does nothing, and a call that comes
  // before the frame's time is passed over. Calls a little early (under a quarter of the
  // budget) count as on time, since callbacks paced by the display arrive with some jitter.
  bool Due(double budget) const;

 private:
  Clock now_;
  Sleep sleep_;
  double frameStart_ = -1;
  double deadline_ = -1;  // when the last frame was due to end
};

}  // namespace gloam
