#pragma once
// Drives the frame-rate counter in development builds; inside the development editor it switches
// its own object off, and in release builds it hides the text.

#include "game/performance/FPSCounter.h"

namespace gloam::game {

class FPSCounterRuntime : public Component {
  GLOAM_CLASS(FPSCounterRuntime)
 public:
  FPSCounter fpsCounter;

  void OnCreate() override;
  void OnFrame() override;
  void OnRemove() override;
};

}  // namespace gloam::game
