#include "engine/render/image_textures.h"

namespace gloam {

GLuint ImageTextures::Get(const std::shared_ptr<const OverlayImage>& image) {
  Cached& cached = images_[image.get()];
  // The same address may come back for a new image once the old one is gone.
  if (!cached.texture || cached.owner.lock() != image || cached.revision != image->revision) {
    if (!cached.texture) cached.texture = std::make_unique<GlTexture>();
    cached.texture->Upload(image->width, image->height, image->rgba.data(), repeat_);
    cached.owner = image;
    cached.revision = image->revision;
  }
  return cached.texture->id();
}

void ImageTextures::DropUnowned() {
  std::erase_if(images_, [](const auto& entry) { return entry.second.owner.expired(); });
}

}  // namespace gloam
