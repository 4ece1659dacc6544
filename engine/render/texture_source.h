#pragma once
// Where a material's texture comes from: either a picture drawn by code (no binary assets in the
// level) or a PNG file under content/. The procedural ones, all 256 x 256 and tileable:
//   checker    grey and white squares, 8 x 8
//   noise      soft grey value noise
//   wood       brown planks with grain
//   wallpaper  faded stripes with a small damask-like dot pattern
//   concrete   speckled grey with stains
//   tiles      off-white tiles with dark grout
// Anything else names a file below content/ ("textures/door.png").

#include "engine/render/image.h"
#include "engine/reflect/value_codec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

// The texture field of a material; empty for none.
struct TextureName {
  std::string name;
  friend bool operator==(const TextureName&, const TextureName&) = default;
};

const std::vector<std::string>& ProceduralTextureNames();
bool IsProceduralTexture(std::string_view name);
// The picture for a texture name: drawn or read from content/; nullopt (reason in `error`) when
// the file is missing or unreadable.
std::optional<Image> LoadTextureImage(std::string_view name, std::string& error);
Image DrawProceduralTexture(std::string_view name);

// Level data names a texture by a string; a name that is neither procedural nor a file under
// content/ is an error at load time.
template <>
struct FieldTraits<TextureName> {
  static std::string Name() { return "texture name"; }
  static Json ToJson(const TextureName& t);
  static TextureName FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(TextureName);

}  // namespace gloam
