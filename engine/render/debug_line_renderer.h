#pragma once
// Draws DebugLines from a camera into the bound framebuffer, against the depth the scene left
// there (module-internal).

#include "engine/render/debug_lines.h"
#include "engine/render/gl_program.h"

namespace gloam {

class Camera;

class DebugLineRenderer {
 public:
  DebugLineRenderer();
  ~DebugLineRenderer();
  DebugLineRenderer(const DebugLineRenderer&) = delete;
  DebugLineRenderer& operator=(const DebugLineRenderer&) = delete;

  // Returns the draw calls made (0 or 1).
  int Draw(const DebugLines& lines, const Camera& camera, int width, int height);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace gloam
