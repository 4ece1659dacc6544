#pragma once
// Loads the bake of each scene as it comes to be drawn (see bake_file.h): in the first render
// step after a load in which the RenderSystem draws, once the scene's Models exist. Runs that
// never draw never read it.

#include "engine/core.h"

namespace gloam {

class LightmapSystem : public System {
 public:
  using System::System;
  void OnSceneLoaded() override { pending_ = true; }
  void Step(FramePhase phase) override;

 private:
  bool pending_ = false;
};

}  // namespace gloam
