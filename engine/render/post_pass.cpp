/*
 * Draws the scene texture over the target with a single triangle, applying the layer's effects in
 * the fragment shader. Draw sets the viewport and the depth, culling and blending state itself, so
 * it doesn't depend on what the scene pass left behind, but it doesn't restore them either.
 */
#include "engine/render/post_pass.h"

#include "engine/render/gl_device.h"
#include "engine/render/post_process_layer.h"
#include "engine/render/shader_sources.h"

namespace gloam {

PostPass::PostPass()
    : program_({{GL_VERTEX_SHADER, shaders::kFullscreenVertex}, {GL_FRAGMENT_SHADER, shaders::kPostFragment}},
               "post-processing") {
  glGenVertexArrays(1, &vao_);
}

PostPass::~PostPass() {
  if (GlDevice::Current()) glDeleteVertexArrays(1, &vao_);
}

// The caller binds the target framebuffer first; `sceneTexture` must not be attached to it, since
// GL leaves reading and writing the same texture undefined.
void PostPass::Draw(GLuint sceneTexture, const PostProcessLayer* layer, int width, int height, std::uint64_t frame) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.Use();
  program_.Set("uScene", 0);
  // Without a layer only this switch is set, and the effect uniforms keep their values from
  // earlier frames.
  program_.Set("uEnabled", layer ? 1 : 0);
  if (layer) {
    program_.Set("uToneMapping", layer->toneMapping ? 1 : 0);
    program_.Set("uExposure", layer->exposure);
    program_.Set("uSaturation", layer->saturation);
    program_.Set("uVignette", layer->vignette);
    program_.Set("uVignetteSmoothness", layer->vignetteSmoothness);
    program_.Set("uGrain", layer->grain);
    // 1920 by 1080 gives about 1.78; a zero height falls back to 1 instead of dividing by it.
    program_.Set("uAspect", height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
    // Kept small so that the hash stays precise in single floats.
    program_.Set("uFrame", static_cast<float>(frame % 1024));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace gloam
