/*
 * Draws the sprite across the whole rectangle as one tinted quad; a fully transparent image adds
 * nothing to draw.
 */
#include "engine/ui/image.h"

namespace gloam {

GLOAM_DESCRIBE(Image, Graphic) {
  r.Field("sprite", &Image::sprite);
  r.Operation("SetSprite", &Image::SetSprite);
}

void Image::AppendQuads(const RectPlacement& placement, std::vector<OverlayQuad>& quads) {
  if (color.a <= 0) return;
  AppendQuad(quads, placement, placement.rect, {0, 0}, {1, 1}, color, sprite.Picture());
}

}  // namespace gloam
