#include "engine/lightmap/lightmap_system.h"

#include "engine/lightmap/bake_file.h"

namespace gloam {

namespace {
// Before the RenderSystem's step (1000), which draws.
const SystemRegistrar<LightmapSystem> registrar(990);
}  // namespace

void LightmapSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Render || !pending_ || !world().Get<RenderSystem>().Drawing()) return;
  pending_ = false;
  ApplyLightBake(world());
}

}  // namespace gloam
