/*
 * Draws a text into a new image on the CPU. DrawTextPicture lays the text out inside the margins,
 * samples the font atlas under each glyph box into a buffer of ink coverage, and finally blends
 * ink over ground for each pixel. Layout has y pointing up while image rows count from the top, so
 * vertical positions are flipped between the two.
 */
#include "engine/ui/text_picture.h"

#include "engine/ui/font_atlas.h"

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

// Adding 0.5 before the cast rounds to the nearest byte; the clamp keeps the value in range.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); }

// The atlas's coverage at texture coordinate (u, v), bilinearly filtered.
float Coverage(const OverlayImage& atlas, float u, float v) {
  // Texel centres lie at half positions, hence the -0.5. In an atlas 4 wide, u = 0.5 gives x =
  // 1.5, an even mix of texels 1 and 2.
  const float x = u * static_cast<float>(atlas.width) - 0.5f;
  const float y = v * static_cast<float>(atlas.height) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int px, int py) {
    // At the atlas's border the outer neighbour does not exist, so the edge texel is repeated.
    px = std::clamp(px, 0, atlas.width - 1);
    py = std::clamp(py, 0, atlas.height - 1);
    return atlas.rgba[(static_cast<std::size_t>(py) * atlas.width + px) * 4 + 3] / 255.0f;
  };
  const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

}  // namespace

std::shared_ptr<OverlayImage> DrawTextPicture(const std::string& text, const TextPicture& picture) {
  const FontAtlas& font = FontAtlas::ForSize(picture.style.fontSize);
  if (!font.Loaded() || picture.width <= 0 || picture.height <= 0) return nullptr;
  auto image = std::make_shared<OverlayImage>();
  image->width = picture.width;
  image->height = picture.height;
  image->revision = 1;
  image->rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
  // Coverage of the ink, one value a pixel, first row at the top.
  std::vector<float> ink(static_cast<std::size_t>(picture.width) * picture.height, 0);
  const Vec2 size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
  const Rectangle area{Vec2(picture.margin), size - 2 * picture.margin};
  const OverlayImage& atlas = *font.Picture();
  for (const PlacedGlyph& glyph : LayOutText(font, text, picture.style, area)) {
    const Vec2 low = glyph.box.min, high = glyph.box.max();
    // Pixel bounds are rounded outwards and cut to the image, so glyphs that overflow the area
    // never write outside the buffer.
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
    const int x1 = std::min(picture.width, static_cast<int>(std::ceil(high.x)));
    // The flip to rows: in a picture 512 high, a box top at y = 500 starts at row 12.
    const int row0 = std::max(0, static_cast<int>(std::floor(size.y - high.y)));
    const int row1 = std::min(picture.height, static_cast<int>(std::ceil(size.y - low.y)));
    for (int row = row0; row < row1; ++row)
      for (int x = x0; x < x1; ++x) {
        // The pixel's centre in the box, 0..1 from its top-left corner.
        const float across = (static_cast<float>(x) + 0.5f - low.x) / glyph.box.width();
        const float down = (high.y - (size.y - static_cast<float>(row) - 0.5f)) / glyph.box.height();
        // Rounding outwards takes in pixels whose centres miss the box; sampling them could pick
        // up a neighbouring glyph in the atlas.
        if (across < 0 || across > 1 || down < 0 || down > 1) continue;
        const Vec2 uv = glyph.uvTopLeft + (glyph.uvBottomRight - glyph.uvTopLeft) * Vec2(across, down);
        float& covered = ink[static_cast<std::size_t>(row) * picture.width + x];
        // Where boxes overlap, the stronger coverage wins, so a glyph's empty margin does not
        // erase its neighbour and the value stays within 1.
        covered = std::max(covered, Coverage(atlas, uv.x, uv.y));
      }
  }
  for (std::size_t i = 0; i < ink.size(); ++i) {
    const float a = ink[i] * picture.ink.a;
    std::uint8_t* pixel = &image->rgba[i * 4];
    // Black ink at a = 0.25 on white gives 0.75, stored as 191.
    pixel[0] = Byte(picture.ground.r + (picture.ink.r - picture.ground.r) * a);
    pixel[1] = Byte(picture.ground.g + (picture.ink.g - picture.ground.g) * a);
    pixel[2] = Byte(picture.ground.b + (picture.ink.b - picture.ground.b) * a);
    // Ink fills in what the ground lacks: ground alpha 0.5 with a = 0.5 gives 0.75, and an opaque
    // ground stays opaque.
    pixel[3] = Byte(picture.ground.a + (1 - picture.ground.a) * a);
  }
  return image;
}

}  // namespace gloam
