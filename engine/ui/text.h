#pragma once
// A text: lines of characters in the object's rectangle. Line feeds start new lines; with
// `wrap`, lines longer than the rectangle break between words. fontSize is the em size in canvas
// units; the lines' block is placed by `alignment` (upper/middle/lower × left/center/right).
// Texts let pointer presses through unless tappable is set, so labels do not shield the
// buttons they sit on. The glyphs are laid out again only when the text, its settings or its
// rectangle change; a text that stays put costs only the copying of its quads.

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gloam {

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<TextAnchor, const char*> values[] = {
      {TextAnchor::UpperLeft, "upperLeft"},     {TextAnchor::UpperCenter, "upperCenter"},
      {TextAnchor::UpperRight, "upperRight"},   {TextAnchor::MiddleLeft, "middleLeft"},
      {TextAnchor::MiddleCenter, "middleCenter"}, {TextAnchor::MiddleRight, "middleRight"},
      {TextAnchor::LowerLeft, "lowerLeft"},     {TextAnchor::LowerCenter, "lowerCenter"},
      {TextAnchor::LowerRight, "lowerRight"},
  };
};

class Text : public Graphic {
  GLOAM_CLASS(Text)
 public:
  Text() { tappable = false; }

  std::string text;
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  // times the font's own line height
  bool wrap = true;

  void SetText(std::string value) { text = std::move(value); }
  TextStyle Style() const { return {fontSize, alignment, lineSpacing, wrap}; }

  void AppendQuads(const RectPlacement& placement, std::vector<OverlayQuad>& quads) override;

 private:
  // The glyph boxes of the last layout, in the rectangle's local coordinates, and what they were
  // laid out from.
  struct Layout {
    const FontAtlas* font;
    std::string text;
    TextStyle style;
    Rectangle rect;
    std::vector<PlacedGlyph> glyphs;
  };
  bool LayoutFits(const FontAtlas& font, const Rectangle& rect) const;
  void LayOut(const FontAtlas& font, const Rectangle& rect);

  bool fontErrorLogged_ = false;
  std::optional<Layout> layout_;
};

}  // namespace gloam
