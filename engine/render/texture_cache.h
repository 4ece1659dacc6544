#pragma once
// Material textures on the GPU, made on first use by name (module-internal). A texture that
// cannot be had (a PNG that does not decode) is logged once and drawn white.

#include "engine/render/gl_objects.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace gloam {

class Log;

class TextureCache {
 public:
  TextureCache();
  // The texture for a name; the white one for "" and for names that failed.
  GLuint Get(const std::string& name, Log& log);
  GLuint White() const { return white_.id(); }

 private:
  GlTexture white_;
  std::unordered_map<std::string, std::unique_ptr<GlTexture>> textures_;  // null: failed
};

}  // namespace gloam
