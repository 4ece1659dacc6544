/*
 * Copies the layer's settings into uniforms of the given program, which must already be in use
 * because GL writes uniforms to the bound program.
 */
#include "engine/render/post_effects.h"

#include "engine/render/post_process_layer.h"

namespace gloam {

void SetPostEffects(GlProgram& program, const PostProcessLayer& layer, int width, int height,
                    std::uint64_t frame) {
  program.Set("uToneMapping", layer.toneMapping ? 1 : 0);
  program.Set("uExposure", layer.exposure);
  program.Set("uSaturation", layer.saturation);
  program.Set("uVignette", layer.vignette);
  program.Set("uVignetteSmoothness", layer.vignetteSmoothness);
  program.Set("uGrain", layer.grain);
  program.Set("uViewport", Vec2{static_cast<float>(width), static_cast<float>(height)});
  // Kept small so that the hash stays precise in single floats.
  program.Set("uFrame", static_cast<float>(frame % 1024));
}

}  // namespace gloam
