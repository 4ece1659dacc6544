#pragma once
// Where each glyph of a text goes: lines broken at line feeds and, with wrap, between words so
// they fit the rectangle, the block placed by its alignment. Shared by the overlay's texts and
// by the pictures of text drawn into textures (text_picture.h).

#include "engine/ui/rectangle.h"

#include <string>
#include <utility>
#include <vector>

namespace gloam {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class FontAtlas;

struct TextStyle {
  float fontSize = 14;  // the em, in the rectangle's units
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  // times the font's own line height
  bool wrap = true;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct PlacedGlyph {
  Rectangle box;  // in the rectangle's coordinates, y up
  Vec2 uvTopLeft, uvBottomRight;
};

// The glyphs of UTF-8 `text` (bytes that are not UTF-8 show as '?') laid out in `rect`.
std::vector<PlacedGlyph> LayOutText(const FontAtlas& font, const std::string& text, const TextStyle& style,
                                    const Rectangle& rect);

}  // namespace gloam
