#pragma once
// Hands a PostProcessLayer's settings to a program built with shaders::kPostEffects
// (module-internal).

#include <cstdint>

#include "engine/render/gl_program.h"

namespace gloam {

class PostProcessLayer;

// `frame` varies the grain.
void SetPostEffects(GlProgram& program, const PostProcessLayer& layer, int width, int height,
                    std::uint64_t frame);

}  // namespace gloam
