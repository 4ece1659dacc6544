/*
 * Turns UTF-8 text into glyph boxes inside a rectangle. LayOutText decodes the bytes, splits them
 * at line feeds, wraps each paragraph if asked, and then places the lines from the top down.
 * Measuring and wrapping work in ems, so widths are divided by the font size on the way in and
 * multiplied by it when glyphs are placed. Nothing is kept between calls.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/font_atlas.h"

namespace gloam {

namespace {

constexpr char32_t kReplacement = U'?';

// Bytes that are not UTF-8 become '?', one per byte.
std::u32string DecodeUtf8(const std::string& bytes) {
  std::u32string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3
                                   : (lead >> 3) == 0x1e    ? 4
                                                            : 0;
    // The mask keeps the payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for four. For C3
    // A9, 0xC3 leaves 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    bool valid = length > 0 && i + length <= bytes.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next >> 6) == 0x2;
      code = (code << 6) | (next & 0x3f);
    }
    out.push_back(valid ? code : kReplacement);
    // After a bad sequence only the lead is skipped, so a valid character right behind it is still
    // read.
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
  // The <= lets an empty paragraph, or one ending in a space, yield a last empty word. An empty
  // paragraph thus still adds one empty line.
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(U' ', start);
    if (end == std::u32string::npos) end = paragraph.size();
    const std::u32string word = paragraph.substr(start, end - start);
    const float wordWidth = Measure(font, word);
    // A separate flag rather than line.empty(): a leading space makes the first word empty, and
    // that space must still be added before the next word.
    if (!lineStarted) {
      line = word;
      lineWidth = wordWidth;
    } else {
      // For a line of 6 ems, a space of 0.25 and a word of 3.5, this gives 9.75 before kerning,
      // which fits a limit of 10.
      float joined = lineWidth + space + wordWidth;
      if (!line.empty()) joined += font.Kerning(line.back(), U' ');
      if (!word.empty()) joined += font.Kerning(U' ', word.front());
      if (joined <= maxWidth) {
        line += U' ';
        line += word;
        lineWidth = joined;
      } else {
        // The space at the break is dropped, belonging to neither line.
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

std::vector<PlacedGlyph> LayOutText(const FontAtlas& font, const std::string& text, const TextStyle& style,
                                    const Rectangle& rect) {
  std::vector<PlacedGlyph> glyphs;
  const float em = style.fontSize;
  std::vector<std::u32string> lines;
  const std::u32string all = DecodeUtf8(text);
  // As with words, <= keeps the empty line after a final line feed, and empty text gives one line.
  // So lines is never empty and size() - 1 below cannot wrap around.
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    const std::u32string paragraph = all.substr(start, end - start);
    if (style.wrap && rect.width() > 0)
      WrapParagraph(font, paragraph, rect.width() / em, lines);
    else
      lines.push_back(paragraph);
    start = end + 1;
  }

  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * em * style.lineSpacing;
  // Line spacing applies only between lines: three lines take two line heights plus one
  // ascent-to-descent height.
  const float blockHeight =
      lineHeight * static_cast<float>(lines.size() - 1) + (font.ascent() - font.descent()) * em;
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so row 1 and
  // column 2. Reordering the enum would misplace texts.
  const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  const float top = row == 0   ? rect.max().y
                    : row == 1 ? rect.center().y + blockHeight * 0.5f
                               : rect.min.y + blockHeight;
  // Glyph boxes are relative to the baseline, which lies one ascent below the block's top.
  float baseline = top - font.ascent() * em;
  for (const std::u32string& line : lines) {
    const float width = Measure(font, line) * em;
    float pen = column == 0   ? rect.min.x
                : column == 1 ? rect.center().x - width * 0.5f
                              : rect.max().x - width;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const FontAtlas::Glyph& glyph = *font.Find(line[i]);
      const Vec2 low = Vec2(pen, baseline) + glyph.low * em;
      glyphs.push_back({{low, (glyph.high - glyph.low) * em}, glyph.uvTopLeft, glyph.uvBottomRight});
      pen += glyph.advance * em;
      if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1]) * em;
    }
    baseline -= lineHeight;
  }
  return glyphs;
}

}  // namespace gloam
