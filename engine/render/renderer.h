#pragma once
// Everything the RenderSystem keeps on the GPU while it draws (module-internal): the scene pass and
// the overlay, both drawn straight into the output, and the offscreen output when there is one.
// At a render scale under 1 the scene is drawn into a smaller framebuffer of its own and
// stretched over the output (filtered), and the overlay then drawn at the output's full size.

#include "engine/render/debug_line_renderer.h"
#include "engine/render/gl_objects.h"
#include "engine/render/overlay_renderer.h"
#include "engine/render/scene_renderer.h"

namespace gloam {

class Renderer {
 public:
  explicit Renderer(bool offscreen);
  // Draws a whole frame into the output (the default framebuffer or the offscreen one).
  // `lines` (may be null) go over the scene, under the overlay. The scene takes `scale` of the
  // width and height (at least one pixel each).
  void Draw(World& world, const RenderSettings& settings, const DebugLines* lines,
            const Overlay* overlay, int width, int height, float scale, int shadowMapSize,
            RenderStats& stats);
  // The output's pixels, first row at the top.
  Image Read(int width, int height);

 private:
  GLuint Output() const { return offscreen_ ? offscreen_->id() : 0; }

  SceneRenderer scene_;
  DebugLineRenderer lines_;
  OverlayRenderer overlay_;
  std::unique_ptr<GlFramebuffer> offscreen_;
  GlFramebuffer scaled_;  // the scene below full scale
};

}  // namespace gloam
