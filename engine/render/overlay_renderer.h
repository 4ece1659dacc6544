#pragma once
// Draws a frame's Overlay over what is on the target, blended by alpha (module-internal). Each
// image is uploaded once per revision and dropped once nobody holds it any more.

#include "engine/render/gl_program.h"
#include "engine/render/image_textures.h"
#include "engine/render/overlay.h"

namespace gloam {

class OverlayRenderer {
 public:
  OverlayRenderer();
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;
  // Returns the number of draw calls.
  int Draw(const Overlay& overlay, int width, int height, GLuint white);
  std::size_t CachedImages() const { return images_.Size(); }

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  ImageTextures images_{false};
};

}  // namespace gloam
