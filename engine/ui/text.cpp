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

namespace {

constexpr char32_t kReplacement = U'?';

// Bytes that are not UTF-8 become '?', one per byte.
std::u32string DecodeUtf8(const std::string& bytes) {
  std::u32string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3
                                   : (lead >> 3) == 0x1e    ? 4
                                                            : 0;
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    bool valid = length > 0 && i + length <= bytes.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next >> 6) == 0x2;
      code = (code << 6) | (next & 0x3f);
    }
    out.push_back(valid ? code : kReplacement);
    i += valid ? length : 1;
  }
  return out;
}

// Width in ems.
float Measure(const FontAtlas& font, const std::u32string& line) {
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    width += font.Find(line[i])->advance;
    if (i + 1 < line.size()) width += font.Kerning(line[i], line[i + 1]);
  }
  return width;
}

// Breaks a paragraph between words so that each line fits `maxWidth` ems; a word longer than
// that keeps a line of its own. Each word is measured once: a candidate line's width is the
// line's so far, the space and the word, with the kerning where they meet.
void WrapParagraph(const FontAtlas& font, const std::u32string& paragraph, float maxWidth,
                   std::vector<std::u32string>& lines) {
  std::u32string line;
  float lineWidth = 0;
  bool lineStarted = false;
  const float space = font.Find(U' ')->advance;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(U' ', start);
    if (end == std::u32string::npos) end = paragraph.size();
    const std::u32string word = paragraph.substr(start, end - start);
    const float wordWidth = Measure(font, word);
    if (!lineStarted) {
      line = word;
      lineWidth = wordWidth;
    } else {
      float joined = lineWidth + space + wordWidth;
      if (!line.empty()) joined += font.Kerning(line.back(), U' ');
      if (!word.empty()) joined += font.Kerning(U' ', word.front());
      if (joined <= maxWidth) {
        line += U' ';
        line += word;
        lineWidth = joined;
      } else {
        lines.push_back(std::move(line));
        line = word;
        lineWidth = wordWidth;
      }
    }
    lineStarted = true;
    start = end + 1;
  }
  lines.push_back(std::move(line));
}

}  // namespace

void Text::AppendQuads(const RectPlacement& placement, std::vector<OverlayQuad>& quads) {
  // Drawn from the bake nearest its size on the screen, never blown up from a small one.
  const FontAtlas& font = FontAtlas::ForSize(fontSize * std::abs(placement.scale.y));
  if (!font.Loaded()) {
    if (!fontErrorLogged_) world().log().Line(font.Error());
    fontErrorLogged_ = true;
    return;
  }
  if (text.empty() || color.a <= 0 || fontSize <= 0) return;
  if (!LayoutFits(font, placement.rect)) LayOut(font, placement.rect);
  for (const Layout::Glyph& g : layout_->glyphs)
    AppendQuad(quads, placement, g.box, g.uvTopLeft, g.uvBottomRight, color, font.Picture());
}

bool Text::LayoutFits(const FontAtlas& font, const Rectangle& rect) const {
  return layout_ && layout_->font == &font && layout_->rect == rect && layout_->fontSize == fontSize &&
         layout_->lineSpacing == lineSpacing && layout_->alignment == alignment &&
         layout_->wrap == wrap && layout_->text == text;
}

void Text::LayOut(const FontAtlas& font, const Rectangle& rect) {
  layout_ = Layout{&font, text, fontSize, lineSpacing, alignment, wrap, rect, {}};
  const float em = fontSize;
  std::vector<std::u32string> lines;
  const std::u32string all = DecodeUtf8(text);
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    const std::u32string paragraph = all.substr(start, end - start);
    if (wrap && rect.width() > 0)
      WrapParagraph(font, paragraph, rect.width() / em, lines);
    else
      lines.push_back(paragraph);
    start = end + 1;
  }

  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * em * lineSpacing;
  const float blockHeight =
      lineHeight * static_cast<float>(lines.size() - 1) + (font.ascent() - font.descent()) * em;
  const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const float top = row == 0   ? rect.max().y
                    : row == 1 ? rect.center().y + blockHeight * 0.5f
                               : rect.min.y + blockHeight;
  float baseline = top - font.ascent() * em;
  for (const std::u32string& line : lines) {
    const float width = Measure(font, line) * em;
    float pen = column == 0   ? rect.min.x
                : column == 1 ? rect.center().x - width * 0.5f
                              : rect.max().x - width;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const FontAtlas::Glyph& glyph = *font.Find(line[i]);
      const Vec2 low = Vec2(pen, baseline) + glyph.low * em;
      layout_->glyphs.push_back({{low, (glyph.high - glyph.low) * em}, glyph.uvTopLeft, glyph.uvBottomRight});
      pen += glyph.advance * em;
      if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1]) * em;
    }
    baseline -= lineHeight;
  }
}

}  // namespace gloam
