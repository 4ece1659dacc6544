/*
 * Turns a texture name into pixels, either by evaluating a colour function at each pixel or by
 * reading an image file below content/. One table pairs names with functions; the check on level
 * data, the loader and the error text all go by it, so a pattern added there is known to each of
 * them. The patterns draw on a lattice hash, smooth noise between its points and a sum of octaves,
 * which depend on nothing but coordinates and seeds, so a picture comes out the same at each
 * drawing. Names are checked when level data is parsed; pixels are made only when an image is
 * asked for.
 */
#include "engine/render/texture_source.h"

#include "engine/core/content.h"
#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace gloam {

namespace {

constexpr int kSize = 256;

// A repeatable hash of a lattice point, in [0, 1).
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic, because the products are meant to wrap; the same overflow in int would be
  // undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never rounds
  // up to 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / 16777216.0f;
}

// Value noise that tiles every `period` lattice cells.
float Noise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Pictures ask within one period, where no division is needed to wrap.
  auto wrap = [period](int i) { return i >= 0 && i < period ? i : ((i % period) + period) % period; };
  // The neighbour is wrapped after the + 1: with period 4 and x = 3.5 the corners are 3 and 0, so
  // the right edge blends into the left one.
  const int i0 = wrap(x0), i1 = wrap(x0 + 1), j0 = wrap(y0), j1 = wrap(y0 + 1);
  const float a = Hash(i0, j0, seed), b = Hash(i1, j0, seed), c = Hash(i0, j1, seed), d = Hash(i1, j1, seed);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = a + (b - a) * sx;
  const float bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

// Several octaves over the picture; u, v in [0, 1).
float Fractal(float u, float v, int basePeriod, int octaves, int seed) {
  float sum = 0, weight = 0, amplitude = 1;
  int period = basePeriod;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * Noise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o);
    weight += amplitude;
    amplitude *= 0.5f;
    // Doubling keeps the period a whole number of cells, so each octave tiles as the first does.
    // Dividing by the summed weights (1.75 for three octaves) keeps the result in the range of a
    // single octave.
    period *= 2;
  }
  return sum / weight;
}

using Shader = std::function<Vec3(float u, float v)>;

Vec3 Checker(float u, float v) {
  const bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
  return odd ? Vec3{0.85f} : Vec3{0.35f};
}

Vec3 NoiseTexture(float u, float v) { return Vec3{0.35f + 0.5f * Fractal(u, v, 4, 5, 11)}; }

Vec3 Wood(float u, float v) {
  const float plank = std::floor(v * 4);
  const float shade = 0.8f + 0.4f * Hash(static_cast<int>(plank), 0, 3);
  // u * 40 times pi makes 20 full sine waves across the picture, so the grain meets itself at the
  // edge; an odd factor would leave a seam.
  const float grain = 0.5f + 0.5f * std::sin((u * 40 + 6 * Fractal(u, v, 2, 3, 5 + static_cast<int>(plank))) *
                                              std::numbers::pi_v<float>);
  // A plank is 64 rows high, and the centres of its first two (0.008 and 0.023) fall below 0.03,
  // so the gap is two pixels wide.
  const float gap = std::fmod(v * 4, 1.0f) < 0.03f ? 0.35f : 1.0f;
  const Vec3 light{0.55f, 0.36f, 0.2f}, dark{0.32f, 0.19f, 0.1f};
  return (dark + (light - dark) * (0.6f * grain + 0.4f * Fractal(u, v, 8, 2, 9))) * shade * gap;
}

Vec3 Wallpaper(float u, float v) {
  const float stripe = std::fmod(u * 8, 1.0f) < 0.5f ? 1.0f : 0.88f;
  // Each half of a stripe is as wide as one column of dots; the columns on the brighter halves are
  // shifted by half a cell, which staggers the dots.
  const float du = std::fmod(u * 16, 1.0f) - 0.5f, dv = std::fmod(v * 16 + (std::fmod(u * 8, 1.0f) < 0.5f ? 0.5f : 0), 1.0f) - 0.5f;
  const float dot = du * du + dv * dv < 0.04f ? 0.82f : 1.0f;
  const float stain = 0.75f + 0.25f * Fractal(u, v, 3, 4, 21);
  return Vec3{0.62f, 0.55f, 0.42f} * stripe * dot * stain;
}

Vec3 Concrete(float u, float v) {
  const float base = 0.45f + 0.2f * Fractal(u, v, 4, 4, 31);
  const float speck = Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 33) > 0.93f ? 0.8f : 1.0f;
  return Vec3{base, base * 0.98f, base * 0.95f} * speck;
}

Vec3 Tiles(float u, float v) {
  const float fu = std::fmod(u * 4, 1.0f), fv = std::fmod(v * 4, 1.0f);
  // Grout lies only along the low edges of a tile, three pixels wide; the next tile, or the
  // repeated picture, closes the other two sides.
  if (fu < 0.04f || fv < 0.04f) return Vec3{0.18f, 0.17f, 0.16f};
  const float dirt = 0.8f + 0.2f * Fractal(u, v, 4, 3, 41);
  return Vec3{0.82f, 0.8f, 0.74f} * dirt;
}

const std::vector<std::pair<std::string, Shader>>& Shaders() {
  static const std::vector<std::pair<std::string, Shader>> shaders = {
      {"checker", Checker}, {"noise", NoiseTexture}, {"wood", Wood},
      {"wallpaper", Wallpaper}, {"concrete", Concrete}, {"tiles", Tiles}};
  return shaders;
}

}  // namespace

const std::vector<std::string>& ProceduralTextureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, shader] : Shaders()) out.push_back(name);
    return out;
  }();
  return names;
}

bool IsProceduralTexture(std::string_view name) {
  const auto& names = ProceduralTextureNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

Image DrawProceduralTexture(std::string_view name) {
  Image image(kSize, kSize);
  for (const auto& [known, shader] : Shaders()) {
    if (known != name) continue;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Sampling at pixel centres keeps u and v strictly between 0 and 1. The clamp must come
        // before the conversion to bytes, where a value outside 0 to 255 would be undefined.
        const Vec3 c = glm::clamp(shader((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize),
                                  Vec3{0}, Vec3{1});
        std::uint8_t* p = image.At(x, y);
        p[0] = static_cast<std::uint8_t>(c.x * 255 + 0.5f);
        p[1] = static_cast<std::uint8_t>(c.y * 255 + 0.5f);
        p[2] = static_cast<std::uint8_t>(c.z * 255 + 0.5f);
        p[3] = 255;
      }
  }
  return image;
}

std::optional<Image> LoadTextureImage(std::string_view name, std::string& error) {
  // Drawn names come first, so a file of the same name below content/ is not reached.
  if (IsProceduralTexture(name)) return DrawProceduralTexture(name);
  const auto path = content::Resolve(name);
  if (!path) {
    error = "texture \"" + std::string(name) + "\" is not a file below content/";
    return std::nullopt;
  }
  return Image::Load(*path, error);
}

TextureName FieldTraits<TextureName>::FromJson(const Json& j, const ValueContext&) {
  if (!j.is_string()) throw ValueError("expected a texture name, got " + DescribeJson(j));
  const std::string name = j.get<std::string>();
  if (name.empty() || IsProceduralTexture(name)) return {name};
  const auto path = content::Resolve(name);
  std::error_code ec;
  // The error_code overload keeps a file system failure from throwing its own exception; it ends
  // in the ValueError below like a missing file.
  if (!path || !std::filesystem::is_regular_file(*path, ec)) {
    std::string known;
    for (const auto& n : ProceduralTextureNames()) known += (known.empty() ? "" : ", ") + n;
    throw ValueError("texture \"" + name + "\" is neither a drawn texture (" + known +
                     ") nor a file below content/");
  }
  return {name};
}

Json FieldTraits<TextureName>::ToJson(const TextureName& t) { return t.name; }

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::TextureName)
