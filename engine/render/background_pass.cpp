/*
 * Draws one fullscreen triangle behind the scene with depth writes off, so that just the pixels
 * still at the cleared depth take the colour. The constructor compiles the program, so a context
 * must be current by then. Each Draw sets the uniforms afresh.
 */
#include "engine/render/background_pass.h"

#include <string>

#include "engine/render/gl_device.h"
#include "engine/render/post_effects.h"
#include "engine/render/shader_sources.h"

namespace gloam {

BackgroundPass::BackgroundPass()
    : program_({{GL_VERTEX_SHADER, std::string(shaders::kVersion) + shaders::kBackgroundVertex},
                {GL_FRAGMENT_SHADER, std::string(shaders::kVersion) + shaders::kPostEffects +
                                         shaders::kBackgroundFragment}},
               "background") {
  glGenVertexArrays(1, &vao_);
}

BackgroundPass::~BackgroundPass() {
  if (GlDevice::Current()) glDeleteVertexArrays(1, &vao_);
}

void BackgroundPass::Draw(const Color& background, const PostProcessLayer& layer, int width,
                          int height, std::uint64_t frame) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // the cleared depth is the far plane itself
  glDepthMask(GL_FALSE);
  // Culling and blending are still off when Draw returns, while the depth mask and comparison are
  // put back at the end.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.Use();
  program_.Set("uBackground", Vec3{background.r, background.g, background.b});
  SetPostEffects(program_, layer, width, height, frame);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace gloam
