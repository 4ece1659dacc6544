/*
 * Draws the element as one quad over its placed rectangle, tinted by its colour; zero or negative
 * alpha adds nothing.
 */
#include "engine/ui/ui_image.h"

namespace gloam {

GLOAM_DESCRIBE_AS(UIImage, Graphic, "Image") {
  r.Field("sprite", &UIImage::sprite);
  r.Operation("SetSprite", &UIImage::SetSprite);
}

void UIImage::AppendQuads(const RectPlacement& placement, std::vector<OverlayQuad>& quads) {
  if (color.a <= 0) return;
  AppendQuad(quads, placement, placement.rect, {0, 0}, {1, 1}, color, sprite.Picture());
}

}  // namespace gloam
