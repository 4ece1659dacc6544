#pragma once
// A text drawn into a picture, for a texture on a model (the writing on a sheet of paper): ink
// on a plain ground, laid out as a Text would be (text_layout.h), the glyphs taken from the
// bake nearest the size they are drawn at.

#include "engine/render/overlay.h"
#include "engine/ui/text_layout.h"

#include <memory>
#include <string>

namespace gloam {

struct TextPicture {
  int width = 512;
  int height = 512;
  float margin = 32;  // pixels kept clear on every side
  TextStyle style;    // fontSize in pixels
  Color ground{1, 1, 1, 1};
  Color ink{0, 0, 0, 1};
};

// Null when the font cannot be had (the reason is in FontAtlas::Error()).
std::shared_ptr<OverlayImage> DrawTextPicture(const std::string& text, const TextPicture& picture);

}  // namespace gloam
