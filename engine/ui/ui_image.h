#pragma once
// An image: its rectangle filled with a sprite tinted by its colour, or with the colour alone.
// Level data and playtests call it "Image"; in C++ that name is the renderer's picture type.

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gloam {

class UIImage : public Graphic {
  GLOAM_CLASS(UIImage)
 public:
  Sprite sprite;

  // Shows another sprite (battery icons and the like swap theirs this way).
  void SetSprite(Sprite next) { sprite = std::move(next); }

  void AppendQuads(const RectPlacement& placement, std::vector<OverlayQuad>& quads) override;
};

}  // namespace gloam
