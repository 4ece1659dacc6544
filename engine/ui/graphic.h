#pragma once
// The base of the elements that draw: images and texts. A graphic draws in its object's
// rectangle (see UIRect) and, with tappable, takes pointer input there.

#include "engine/core.h"
#include "engine/render/overlay.h"
#include "engine/ui/rectangle.h"

#include <memory>
#include <vector>

namespace gloam {

class Graphic : public Component {
  GLOAM_CLASS(Graphic)
 public:
  Color color{1, 1, 1, 1};
  // Whether the element takes pointer presses and hides what lies under it from them. A fully
  // transparent element still does: that is how invisible touch regions are made.
  bool tappable = true;

  // Adds this element's quads, in screen pixels, for the given placement of its rectangle.
  virtual void AppendQuads(const RectPlacement& placement, std::vector<OverlayQuad>& quads) = 0;

 protected:
  // Adds one rectangle given in local coordinates, with the image region from its top-left
  // texture coordinate to its bottom-right one; a mirroring scale mirrors the picture too.
  static void AppendQuad(std::vector<OverlayQuad>& quads, const RectPlacement& placement,
                         const Rectangle& local, Vec2 uvTopLeft, Vec2 uvBottomRight,
                         const Color& tint, std::shared_ptr<const OverlayImage> image);
};

}  // namespace gloam
