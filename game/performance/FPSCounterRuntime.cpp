#include "game/performance/FPSCounterRuntime.h"

#include "engine/platform.h"

namespace gloam::game {

GLOAM_DESCRIBE(FPSCounterRuntime, Component) { r.Field("fpsCounter", &FPSCounterRuntime::fpsCounter); }

void FPSCounterRuntime::OnCreate() {
  if (Platform::IsEditor()) {
    object().Activate(false);
    return;
  }
  if (!Platform::IsDevelopmentBuild()) {
    if (fpsCounter.fpsText) fpsCounter.fpsText->SetEnabled(false);
    return;
  }
  if (fpsCounter.fpsText) fpsCounter.fpsText->SetEnabled(true);
  // The World's unscaled clock: the real rate in a window, and the same figures in every headless
  // run and replay, so that state dumps do not differ between runs.
  fpsCounter.now = [this] {
    using Clock = std::chrono::steady_clock;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(world().clock().realTime)));
  };
  try {
    fpsCounter.Init();
  } catch (const std::exception& e) {
    world().log().Warning(object().Path() + ": frame-rate counter: " + e.what());
  }
}

void FPSCounterRuntime::OnFrame() {
  if (Platform::IsDevelopmentBuild()) fpsCounter.Count();
}

void FPSCounterRuntime::OnRemove() {
  if (Platform::IsDevelopmentBuild()) fpsCounter.Dispose();
}

}  // namespace gloam::game
