#pragma once
// Fills what the opaque scene left empty with the camera's background colour, through the
// post-processing effects (module-internal). Without post-processing a plain clear does that.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"

namespace gloam {

class PostProcessLayer;

class BackgroundPass {
 public:
  BackgroundPass();
  ~BackgroundPass();
  BackgroundPass(const BackgroundPass&) = delete;
  BackgroundPass& operator=(const BackgroundPass&) = delete;
  // Into the bound framebuffer, whose depth buffer holds the opaque scene.
  void Draw(const Color& background, const PostProcessLayer& layer, int width, int height,
            std::uint64_t frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0;  // the fullscreen triangle needs no vertex data, but core GL needs a VAO bound
};

}  // namespace gloam
