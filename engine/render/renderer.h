#pragma once
// Everything the RenderSystem keeps on the GPU while it draws (module-internal): the scene pass,
// the post pass, the overlay, and the framebuffers between them.

#include "engine/render/gl_objects.h"
#include "engine/render/overlay_renderer.h"
#include "engine/render/post_pass.h"
#include "engine/render/scene_renderer.h"

namespace gloam {

class Renderer {
 public:
  explicit Renderer(bool offscreen);
  // Draws a whole frame into the output (the default framebuffer or the offscreen one).
  void Draw(World& world, const RenderSettings& settings, const Overlay* overlay, int width, int height,
            int shadowMapSize, RenderStats& stats);
  // The output's pixels, first row at the top.
  Image Read(int width, int height);

 private:
  GLuint Output() const { return offscreen_ ? offscreen_->id() : 0; }

  SceneRenderer scene_;
  PostPass post_;
  OverlayRenderer overlay_;
  GlFramebuffer hdr_{GL_RGBA16F};
  std::unique_ptr<GlFramebuffer> offscreen_;
};

}  // namespace gloam
