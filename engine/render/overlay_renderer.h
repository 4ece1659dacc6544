#pragma once
// Draws a frame's Overlay over what is on the target, blended by alpha (module-internal). Each
// image is uploaded once per revision and dropped once nobody holds it any more.

#include "engine/render/gl_objects.h"
#include "engine/render/gl_program.h"
#include "engine/render/overlay.h"

#include <memory>
#include <unordered_map>

namespace gloam {

class OverlayRenderer {
 public:
  OverlayRenderer();
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;
  // Returns the number of draw calls.
  int Draw(const Overlay& overlay, int width, int height, GLuint white);
  std::size_t CachedImages() const { return images_.size(); }

 private:
  struct Cached {
    std::weak_ptr<const OverlayImage> owner;
    std::uint64_t revision = 0;
    std::unique_ptr<GlTexture> texture;
  };
  GLuint TextureFor(const std::shared_ptr<const OverlayImage>& image);
  void DropUnowned();

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::unordered_map<const OverlayImage*, Cached> images_;
};

}  // namespace gloam
