/*
 * Draws a text as one quad for each glyph that covers any area. AppendQuads picks a font bake for
 * the size on screen, refreshes the stored layout if its inputs changed, then maps the stored
 * boxes through the current placement.
 */
#include "engine/ui/text.h"

#include "engine/ui/font_atlas.h"

#include <cmath>

namespace gloam {

GLOAM_DESCRIBE(Text, Graphic) {
  r.Field("text", &Text::text);
  r.Field("fontSize", &Text::fontSize).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
  r.Field("alignment", &Text::alignment);
  r.Field("lineSpacing", &Text::lineSpacing);
  r.Field("wrap", &Text::wrap);
  r.Operation("SetText", &Text::SetText);
}

void Text::AppendQuads(const RectPlacement& placement, std::vector<OverlayQuad>& quads) {
  // Drawn from the bake nearest its size on the screen, never blown up from a small one.
  const FontAtlas& font = FontAtlas::ForSize(fontSize * std::abs(placement.scale.y));
  if (!font.Loaded()) {
    // The flag keeps a missing font from filling the log on each call.
    if (!fontErrorLogged_) world().log().Line(font.Error());
    fontErrorLogged_ = true;
    return;
  }
  if (text.empty() || color.a <= 0 || fontSize <= 0) return;
  if (!LayoutFits(font, placement.rect)) LayOut(font, placement.rect);
  for (const PlacedGlyph& g : layout_->glyphs)
    AppendQuad(quads, placement, g.box, g.uvTopLeft, g.uvBottomRight, color, font.Picture());
}

// The placement's origin and scale are left out because boxes are local: moving a text keeps its
// layout. The font is compared because texture coordinates belong to one bake.
bool Text::LayoutFits(const FontAtlas& font, const Rectangle& rect) const {
  return layout_ && layout_->font == &font && layout_->rect == rect && layout_->style == Style() &&
         layout_->text == text;
}

void Text::LayOut(const FontAtlas& font, const Rectangle& rect) {
  layout_ = Layout{&font, text, Style(), rect, LayOutText(font, text, Style(), rect)};
}

}  // namespace gloam
