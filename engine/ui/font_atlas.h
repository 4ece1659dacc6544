#pragma once
// A TrueType font baked into one glyph atlas for the overlay. Metrics are in ems (multiply by
// the font size); y runs up from the baseline. The atlas holds printable ASCII and Latin-1,
// dashes, quotation marks and the ellipsis; other characters show as '?'.

#include "engine/render/overlay.h"

#include <memory>
#include <string>
#include <vector>

namespace gloam {

class FontAtlas {
 public:
  struct Glyph {
    Vec2 low{0, 0};   // lower-left corner of the glyph's box from the pen on the baseline
    Vec2 high{0, 0};  // upper-right corner
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{0, 0};
    float advance = 0;
  };

  // DejaVu Sans, found by FindFontFile (engine/ui/font_file.h), baked on first use for small
  // texts (40 pixels per em).
  static const FontAtlas& Default();
  // The bake of the default font to draw a text of this many pixels per em from: Default() for
  // small texts, a larger bake above 1.2 times its size, so large texts stay sharp.
  static const FontAtlas& ForSize(float pixelsPerEm);
  // Bakes the font file at `bakeEm` pixels per em into a width x height atlas; an unreadable
  // file leaves the atlas empty with Error() saying why.
  FontAtlas(const std::string& fontPath, float bakeEm, int width, int height);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool Loaded() const { return picture_ != nullptr; }
  const std::string& Error() const { return error_; }
  const std::shared_ptr<const OverlayImage>& Picture() const { return picture_; }

  // The glyph of a character, '?' for one the atlas lacks; null while not loaded.
  const Glyph* Find(char32_t character) const;
  // Looked up in the font once per pair of the atlas's characters and kept.
  float Kerning(char32_t left, char32_t right) const;
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineGap() const { return lineGap_; }

 private:
  struct Font;
  std::unique_ptr<Font> font_;
  std::string error_;
  std::shared_ptr<const OverlayImage> picture_;
  // The index of a character's glyph, or -1 for one the atlas lacks.
  int GlyphIndex(char32_t character) const;
  float LookUpKerning(char32_t left, char32_t right) const;

  std::vector<Glyph> glyphs_;  // the baked ranges one after the other
  mutable std::vector<float> kerning_;  // glyphs_.size() squared, NaN where not looked up yet
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace gloam
