/*
 * Supplies sprites by name, either drawing a built-in shape pixel by pixel or decoding an image
 * file. Level data reaches Sprite::Named through FromJson, and ToJson writes the same name back.
 * Named looks in a cache shared by all callers and draws or loads only on a miss, so sprites with
 * one key share one picture. A name that yields no picture throws ValueError.
 */
#include "engine/ui/sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/reflect/field_traits.h"

namespace gloam {

namespace {

// Built-in shapes are white with their coverage in alpha, so an image's colour tints them.
// Each is drawn from a signed distance (pixels, negative inside) with one pixel of soft edge.
constexpr int kShapeSize = 64;

constexpr float kRadius = kShapeSize * 0.5f;

float CircleDistance(Vec2 p) { return glm::length(p) - kRadius; }

// Distance to the middle line of the band, less half its thickness. With a size of 64 the band is
// 6.4 thick around radius 28.8, so it covers radii 25.6 to 32.
float RingDistance(Vec2 p) {
  constexpr float thickness = kShapeSize / 10.0f;
  return std::abs(glm::length(p) - (kRadius - thickness * 0.5f)) - thickness * 0.5f;
}

// Measures from an inner square whose sides lie one corner radius (16) inside the edge. Beyond
// that square the length term rounds the corners; within it the min term keeps the distance
// negative.
float RoundedDistance(Vec2 p) {
  constexpr float corner = kShapeSize / 4.0f;
  const Vec2 q = glm::abs(p) - Vec2(kRadius - corner);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

struct Shape {
  std::string_view name;
  float (*distance)(Vec2);
};
constexpr Shape kShapes[] = {
    {"circle", CircleDistance}, {"ring", RingDistance}, {"rounded", RoundedDistance}};

const Shape* FindShape(std::string_view name) {
  for (const Shape& shape : kShapes)
    if (shape.name == name) return &shape;
  return nullptr;
}

std::shared_ptr<const OverlayImage> DrawShape(const Shape& shape) {
  auto image = std::make_shared<OverlayImage>();
  image->width = image->height = kShapeSize;
  image->rgba.resize(kShapeSize * kShapeSize * 4);
  const Vec2 centre(kRadius);
  for (int y = 0; y < kShapeSize; ++y)
    for (int x = 0; x < kShapeSize; ++x) {
      // The half pixel samples at pixel centres, which keeps the shape symmetric in the image.
      const float d = shape.distance(Vec2(x + 0.5f, y + 0.5f) - centre);
      // Spreads the edge over one pixel: distance -0.5 gives full coverage, 0 gives half and 0.5
      // gives none.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      std::uint8_t* pixel = &image->rgba[(y * kShapeSize + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  image->revision = 1;
  return image;
}

std::shared_ptr<const OverlayImage> LoadPicture(std::string_view name) {
  const auto path = content::Resolve(name);
  if (!path)
    throw ValueError("the sprite \"" + std::string(name) + "\" is not a path below content/");
  std::string why;
  const auto bytes = content::ReadText(*path, &why);
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so the copy below can count
  // four bytes a pixel.
  stbi_uc* pixels =
      bytes ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                    static_cast<int>(bytes->size()), &width, &height, &channels, 4)
            : nullptr;
  if (!pixels)
    throw ValueError("no sprite named \"" + std::string(name) +
                     "\": it is no built-in shape (white, circle, ring, rounded) and " +
                     path->string() + " is no readable image (" +
                     (bytes ? stbi_failure_reason() : why.c_str()) + ")");
  auto image = std::make_shared<OverlayImage>();
  image->width = width;
  image->height = height;
  image->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  image->revision = 1;
  return image;
}

}  // namespace

Sprite Sprite::Named(std::string_view name) {
  // White needs no picture and skips both the cache and the file lookup.
  if (name == "white") return Sprite(std::string(name), nullptr);
  const Shape* shape = FindShape(name);
  // Files are keyed by where they resolve to, so that a changed content root reads its own.
  const auto path = content::Resolve(name);
  // Shapes win over files of the same name. A name that does not resolve keeps itself as key, and
  // LoadPicture then throws for it.
  const std::string key = shape || !path ? std::string(name) : path->string();
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const OverlayImage>, std::less<>> cache;
  // Held while drawing or loading too, so two threads asking for one new sprite load it once. A
  // throw happens before anything is stored, so a later call tries again.
  const std::lock_guard lock(mutex);
  auto found = cache.find(key);
  if (found == cache.end())
    found = cache.emplace(key, shape ? DrawShape(*shape) : LoadPicture(name)).first;
  return Sprite(std::string(name), found->second);
}

Json FieldTraits<Sprite>::ToJson(const Sprite& sprite) {
  if (sprite.Name().empty()) return nullptr;
  return sprite.Name();
}

Sprite FieldTraits<Sprite>::FromJson(const Json& j, const ValueContext&) {
  if (j.is_null()) return {};
  if (!j.is_string()) throw ValueError("expected a sprite name, got " + DescribeJson(j));
  return Sprite::Named(j.get<std::string>());
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::Sprite)
