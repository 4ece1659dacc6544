#pragma once
// Sprites: the pictures that images show. A sprite is named in level data either by one of the
// shapes drawn in code ("white", "circle", "ring", "rounded") or by the path of an image file
// under content/ ("sprites/battery.png"). Pictures are loaded once per run of the program and
// shared by every image that shows them.

#include "engine/core.h"
#include "engine/render/overlay.h"

#include <memory>
#include <string>
#include <string_view>

namespace gloam {

class Sprite {
 public:
  // No sprite: an image without one is a plain rectangle of its colour, as is "white".
  Sprite() = default;
  // Throws ValueError for a name that is neither a built-in shape nor a readable image file
  // below the content root.
  static Sprite Named(std::string_view name);

  const std::string& Name() const { return name_; }
  // Null for a plain rectangle.
  const std::shared_ptr<const OverlayImage>& Picture() const { return picture_; }

  friend bool operator==(const Sprite& a, const Sprite& b) { return a.name_ == b.name_; }

 private:
  Sprite(std::string name, std::shared_ptr<const OverlayImage> picture)
      : name_(std::move(name)), picture_(std::move(picture)) {}
  std::string name_;
  std::shared_ptr<const OverlayImage> picture_;
};

// In level data a sprite is its name, or null for none.
template <>
struct FieldTraits<Sprite> {
  static std::string Name() { return "sprite"; }
  static Json ToJson(const Sprite& sprite);
  static Sprite FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(Sprite);

}  // namespace gloam
