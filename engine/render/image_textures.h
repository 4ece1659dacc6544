#pragma once
// GPU textures of pictures held in memory (module-internal): each is uploaded once per revision
// and dropped once nobody holds the picture any more.

#include "engine/render/gl_objects.h"
#include "engine/render/overlay.h"

#include <memory>
#include <unordered_map>

namespace gloam {

class ImageTextures {
 public:
  // Repeating textures are mipmapped (for surfaces in the scene); others are not (the overlay).
  explicit ImageTextures(bool repeat) : repeat_(repeat) {}
  GLuint Get(const std::shared_ptr<const OverlayImage>& image);
  void DropUnowned();
  std::size_t Size() const { return images_.size(); }

 private:
  struct Cached {
    std::weak_ptr<const OverlayImage> owner;
    std::uint64_t revision = 0;
    std::unique_ptr<GlTexture> texture;
  };
  bool repeat_;
  std::unordered_map<const OverlayImage*, Cached> images_;
};

}  // namespace gloam
