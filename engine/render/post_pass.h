#pragma once
// Turns the rendered scene into the displayed picture (module-internal): with a PostProcessLayer
// its effects, without one a plain clamped copy.

#include "engine/render/gl_program.h"

namespace gloam {

class PostProcessLayer;

class PostPass {
 public:
  PostPass();
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;
  // Draws `sceneTexture` over the whole bound framebuffer. `frame` varies the grain.
  void Draw(GLuint sceneTexture, const PostProcessLayer* layer, int width, int height, std::uint64_t frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0;  // the fullscreen triangle needs no vertex data, but core GL needs a VAO bound
};

}  // namespace gloam
