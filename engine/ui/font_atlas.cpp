/*
 * Bakes a TrueType font into a glyph atlas with stb_truetype and answers glyph and kerning queries
 * from it. The constructor reads the file, packs the glyphs and sets picture_ last, so Loaded()
 * stays false after any failure. Glyphs are stored in the order of kRanges, and GlyphIndex walks
 * the same table to find them again. Kerning comes from the font on demand, so the file's bytes
 * stay in memory as long as the atlas.
 */
#include "engine/ui/font_atlas.h"

#include "engine/ui/font_file.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace gloam {

namespace {

constexpr const char* kDefaultFont = "DejaVuSans.ttf";
// Two bakes: small texts come from the first, larger ones (titles, texts on large screens) from
// the second, so that no text is drawn magnified more than kMostMagnified times.
struct Bake {
  float em;  // pixels per em in the atlas
  int width, height;
};
constexpr Bake kSmall{40, 1024, 512};
constexpr Bake kLarge{96, 2048, 2048};
constexpr float kMostMagnified = 1.2f;
// Printable ASCII, printable Latin-1, and the dashes, quotation marks and ellipsis that
// written texts use.
constexpr int kRanges[][2] = {{32, 127}, {160, 256}, {0x2010, 0x2027}};

}  // namespace

// The info points into the bytes of file, which must therefore stay unchanged and in place while
// info is used.
struct FontAtlas::Font {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to ems
};

std::string DefaultFontPath() { return FindFontFile(kDefaultFont).value_or(kDefaultFont).string(); }

const FontAtlas& FontAtlas::Default() {
  static const FontAtlas atlas(DefaultFontPath(), kSmall.em, kSmall.width, kSmall.height);
  return atlas;
}

const FontAtlas& FontAtlas::ForSize(float pixelsPerEm) {
  // The small bake serves up to 40 * 1.2 = 48 pixels per em; the large one is not made until a
  // bigger text asks for it.
  if (pixelsPerEm <= kSmall.em * kMostMagnified) return Default();
  static const FontAtlas large(DefaultFontPath(), kLarge.em, kLarge.width, kLarge.height);
  return large.Loaded() ? large : Default();
}

// Defined here because unique_ptr can delete Font only where its full definition is known.
FontAtlas::~FontAtlas() = default;

FontAtlas::FontAtlas(const std::string& fontPath, float bakeEm, int width, int height)
    : font_(std::make_unique<Font>()) {
  std::ifstream in(fontPath, std::ios::binary);
  font_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be opened gives no bytes, and testing that first keeps stb from parsing an
  // empty buffer.
  if (font_->file.empty() ||
      !stbtt_InitFont(&font_->info, font_->file.data(),
                      stbtt_GetFontOffsetForIndex(font_->file.data(), 0))) {
    error_ = "the font " + fontPath + " could not be read; texts stay blank";
    return;
  }
  font_->emScale = stbtt_ScaleForMappingEmToPixels(&font_->info, 1);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
  ascent_ = ascent * font_->emScale;
  descent_ = descent * font_->emScale;
  lineGap_ = gap * font_->emScale;

  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) {
    error_ = "the glyph atlas for " + fontPath + " could not be made; texts stay blank";
    return;
  }
  bool packed = true;
  for (const auto& range : kRanges) {
    std::vector<stbtt_packedchar> chars(range[1] - range[0]);
    // The call stands before "&& packed" so that each range is still packed after an earlier
    // failure, while the failure is kept. STBTT_POINT_SIZE makes stb measure bakeEm by the em,
    // which dividing by it below relies on.
    packed = stbtt_PackFontRange(&pack, font_->file.data(), 0, STBTT_POINT_SIZE(bakeEm),
                                 range[0], static_cast<int>(chars.size()), chars.data()) &&
             packed;
    for (const stbtt_packedchar& c : chars) {
      Glyph& glyph = glyphs_.emplace_back();
      // stb's y runs down, so the box's bottom, yoff2, becomes the low corner once negated. At 40
      // pixels per em, yoff -30 and yoff2 10 give a box from -0.25 to 0.75.
      glyph.low = Vec2(c.xoff, -c.yoff2) / bakeEm;
      glyph.high = Vec2(c.xoff2, -c.yoff) / bakeEm;
      glyph.uvTopLeft = {static_cast<float>(c.x0) / static_cast<float>(width),
                         static_cast<float>(c.y0) / static_cast<float>(height)};
      glyph.uvBottomRight = {static_cast<float>(c.x1) / static_cast<float>(width),
                             static_cast<float>(c.y1) / static_cast<float>(height)};
      glyph.advance = c.xadvance / bakeEm;
    }
  }
  stbtt_PackEnd(&pack);
  if (!packed) {
    glyphs_.clear();
    error_ = "the glyphs of " + fontPath + " do not fit the atlas; texts stay blank";
    return;
  }

  auto picture = std::make_shared<OverlayImage>();
  picture->width = width;
  picture->height = height;
  picture->rgba.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    std::uint8_t* pixel = &picture->rgba[i * 4];
    // Empty pixels are white too, so blending neighbouring pixels at a glyph's edge changes only
    // the alpha.
    pixel[0] = pixel[1] = pixel[2] = 255;
    pixel[3] = coverage[i];
  }
  picture->revision = 1;
  picture_ = std::move(picture);
}

int FontAtlas::GlyphIndex(char32_t character) const {
  int first = 0;  // index of the range's first glyph
  for (const auto& range : kRanges) {
    const auto low = static_cast<char32_t>(range[0]), high = static_cast<char32_t>(range[1]);
    // For character 233 the first range is passed, adding 95, and 233 - 160 = 73 gives index 168.
    if (character >= low && character < high) return first + static_cast<int>(character - low);
    first += static_cast<int>(high - low);
  }
  return -1;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t character) const {
  if (!Loaded()) return nullptr;
  const int index = GlyphIndex(character);
  // The recursion ends after one step, since '?' lies in the first range.
  return index >= 0 ? &glyphs_[static_cast<std::size_t>(index)] : Find(U'?');
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  if (!Loaded()) return 0;
  const int a = GlyphIndex(left), b = GlyphIndex(right);
  // Such a pair has no cell in the table, so the font is asked on each call.
  if (a < 0 || b < 0) return LookUpKerning(left, right);
  const std::size_t n = glyphs_.size();
  // The table is allocated at the first query that needs it, with a row for each left glyph. NaN
  // marks an unread cell because 0 is a valid kerning.
  if (kerning_.empty()) kerning_.assign(n * n, std::numeric_limits<float>::quiet_NaN());
  float& kern = kerning_[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)];
  if (std::isnan(kern)) kern = LookUpKerning(left, right);
  return kern;
}

float FontAtlas::LookUpKerning(char32_t left, char32_t right) const {
  return stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left),
                                       static_cast<int>(right)) *
         font_->emScale;
}

}  // namespace gloam
