/*
 * Draws a frame in layers: the scene, the debug lines over it, then the overlay. Below full scale
 * the first two go into a smaller framebuffer that is stretched over the output before the overlay
 * is drawn. Read then copies the output into an Image.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/post_process_layer.h"
#include "engine/render/render_system.h"

namespace gloam {

Renderer::Renderer(bool offscreen) {
  if (offscreen) offscreen_ = std::make_unique<GlFramebuffer>();
}

void Renderer::Draw(World& world, const RenderSettings& settings, const DebugLines* lines,
                    const Overlay* overlay, int width, int height, float scale,
                    int shadowMapSize, RenderStats& stats) {
  // Reset first, because the passes below add to these counts.
  stats = {};
  if (offscreen_) offscreen_->EnsureSize(width, height);
  const Camera* camera = Camera::Viewer();
  if (camera) {
    const PostProcessLayer* layer = camera->object().Get<PostProcessLayer>();
    // A disabled layer counts as none, so the scene pass gets null.
    if (layer && !layer->Enabled()) layer = nullptr;
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // Compares the rounded sizes, not the scale: a 1 by 1 output at 0.5 still rounds to 1 by 1 and
    // needs no stretching.
    const bool scaled = sceneWidth != width || sceneHeight != height;
    if (scaled) scaled_.EnsureSize(sceneWidth, sceneHeight);
    const GLuint target = scaled ? scaled_.id() : Output();
    scene_.Draw(world, *camera, settings, layer, target, sceneWidth, sceneHeight, shadowMapSize, stats);
    if (lines) stats.drawCalls += lines_.Draw(*lines, *camera, sceneWidth, sceneHeight);
    if (scaled) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.id());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Output());
      glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      // Binds the output for reading and drawing again and restores the full viewport, which the
      // smaller scene pass had changed.
      glBindFramebuffer(GL_FRAMEBUFFER, Output());
      glViewport(0, 0, width, height);
    }
  } else {
    // Without a camera the output is still cleared to black, so the overlay doesn't land on an old
    // picture.
    glBindFramebuffer(GL_FRAMEBUFFER, Output());
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (overlay) stats.drawCalls += overlay_.Draw(*overlay, width, height, scene_.White());
}

Image Renderer::Read(int width, int height) {
  Image image(width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Output());
  // Rows must follow each other without padding, as the row arithmetic below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // OpenGL's rows start at the bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
  // and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

}  // namespace gloam
