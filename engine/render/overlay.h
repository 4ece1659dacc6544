#pragma once
// What the user interface hands the renderer each frame: textured, tinted rectangles in screen
// pixels (origin bottom left, y up), drawn in order over the 3-D view. Images are RGBA8 bitmaps
// that the renderer uploads once per revision (glyph atlases, sprites).

#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gloam {

struct OverlayImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top
  std::uint64_t revision = 0;      // bumped whenever the pixels change
};

struct OverlayQuad {
  Vec2 min{0, 0};  // screen pixels, bottom-left corner of the rectangle
  Vec2 max{0, 0};  // top-right corner
  // Texture coordinates of the rectangle's top-left corner and of its bottom-right one; u runs
  // right and v down the image rows, so (0, 0)–(1, 1) shows the image upright.
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  Color color{1, 1, 1, 1};  // multiplies the image (or is the colour itself without one)
  std::shared_ptr<const OverlayImage> image;  // null: a plain coloured rectangle
};

// One frame's overlay, in drawing order (later quads over earlier ones).
struct Overlay {
  std::vector<OverlayQuad> quads;
};

}  // namespace gloam
