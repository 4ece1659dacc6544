/*
 * Maps a rectangle from an element's local coordinates to a screen quad for the overlay, dropping
 * rectangles that cover no area.
 */
#include "engine/ui/graphic.h"

#include <utility>

namespace gloam {

GLOAM_DESCRIBE(Graphic, Component) {
  r.Field("color", &Graphic::color);
  r.Field("tappable", &Graphic::tappable);
}

void Graphic::AppendQuad(std::vector<OverlayQuad>& quads, const RectPlacement& placement,
                         const Rectangle& local, Vec2 uvTopLeft, Vec2 uvBottomRight,
                         const Color& tint, std::shared_ptr<const OverlayImage> image) {
  Vec2 low = placement.ToScreen(local.min);
  Vec2 high = placement.ToScreen(local.max());
  // The bottom-left corner shows the texture's (left, bottom): uv (uvTopLeft.x, uvBottomRight.y).
  Vec2 uvLow(uvTopLeft.x, uvBottomRight.y);
  Vec2 uvHigh(uvBottomRight.x, uvTopLeft.y);
  // A negative scale puts low above high: with origin 100 and scale -1, local 0..10 lands at
  // 100..90. Swapping the texture coordinates along with the corners mirrors the picture.
  for (int axis = 0; axis < 2; ++axis)
    if (low[axis] > high[axis]) {
      std::swap(low[axis], high[axis]);
      std::swap(uvLow[axis], uvHigh[axis]);
    }
  if (low.x == high.x || low.y == high.y) return;
  quads.push_back({low, high, {uvLow.x, uvHigh.y}, {uvHigh.x, uvLow.y}, tint, std::move(image)});
}

}  // namespace gloam
