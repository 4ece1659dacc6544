/*
 * Loads each texture on its first request and keeps the outcome, failure included, so later
 * requests for the same name are only a map lookup.
 */
#include "engine/render/texture_cache.h"

#include "engine/core/services.h"
#include "engine/render/texture_source.h"

namespace gloam {

TextureCache::TextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_.Upload(1, 1, white, true);
}

GLuint TextureCache::Get(const std::string& name, Log& log) {
  if (name.empty()) return white_.id();
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    std::string error;
    std::unique_ptr<GlTexture> texture;
    if (const auto image = LoadTextureImage(name, error)) {
      texture = std::make_unique<GlTexture>();
      texture->Upload(*image, true);
    } else {
      log.Line("Renderer: " + error + "; drawing it white");
    }
    // A null pointer is stored as well, which stops a failed name from being loaded and logged
    // again.
    found = textures_.emplace(name, std::move(texture)).first;
  }
  return found->second ? found->second->id() : white_.id();
}

}  // namespace gloam
