/*
 * Checks what the interface hands over for drawing: a list of quads with corners, texture
 * coordinates, colour and picture, in drawing order. Most tests place Text or UIImage elements on
 * one canvas, change their fields and call Quads(), which runs a frame and returns the resulting
 * list. A change therefore shows only in the next call. Positions are in screen pixels with y
 * pointing up, so a quad's `max.y` is its top edge. The remaining tests go around the quads, to
 * the sprite field as level data sets it, to sprite files, and to text drawn into a picture of its
 * own.
 */
#include "engine/reflect/field_traits.h"
#include "ui_fixture.h"

#include "tests/support/scratch_dir.h"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace gloam {
namespace {

using testing::UiTest;

// The canvas is made in the constructor, so it exists before any element a test adds and comes
// from the already constructed base class.
class OverlayTest : public UiTest {
 protected:
  OverlayTest() : canvas(MakeCanvas()) {}

  // The defaults give a rectangle from (100, 100) to (500, 300), and several expectations below
  // rely on those edges and on the font size of 20.
  Text& MakeText(const char* words, Vec2 lowerLeft = {100, 100}, Vec2 size = {400, 200}) {
    auto* text = MakeElement("Label", canvas, lowerLeft, size).AddComponent<Text>();
    text->text = words;
    text->fontSize = 20;
    return *text;
  }
  // Each call advances the world by one frame. The list is returned by value, so an earlier result
  // can still be compared after later calls.
  std::vector<OverlayQuad> Quads() {
    world.Frame(1.0f / 60);
    return ui.LastOverlay().quads;
  }

  SceneObject& canvas;
};

TEST_F(OverlayTest, ATextDrawsOneGlyphQuadPerVisibleCharacter) {
  Text& text = MakeText("Hi you");
  text.color = {1, 0, 0, 0.5f};
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 5u);  // the space draws nothing
  const auto atlas = FontAtlas::Default().Picture();
  for (const OverlayQuad& q : quads) {
    EXPECT_EQ(q.image, atlas);
    EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_LT(q.min.x, q.max.x);
    EXPECT_LT(q.uvMin.y, q.uvMax.y);  // upright: the top of the glyph is its first atlas row
  }
  // Strictly increasing left edges show both that the quads come in reading order and that no two
  // glyphs lie on top of each other.
  for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].min.x, quads[i - 1].min.x);
  // Not yet wrapped: every glyph on one line, below the top of the rectangle.
  EXPECT_LE(quads[0].max.y, 300);
  // The rectangle's top is at 300, and the first glyph must reach to within one font size of it.
  EXPECT_GT(quads[0].max.y, 280);
  text.SetEnabled(false);
  EXPECT_TRUE(Quads().empty());
}

// Each case compares a text that was laid out before the change with a new one that received the
// change before its first layout. Any setting that fails to renew the kept layout makes the two
// differ.
TEST_F(OverlayTest, AKeptLayoutFollowsEveryChangeOfTheTextItsSettingsAndItsRectangle) {
  const char* words = "Hold the light steady and walk on\nto the door";
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(Text&);
  };
  const Case cases[] = {
      {"text", [](Text& t) { t.text = "Someone is here"; }},
      {"font size", [](Text& t) { t.fontSize = 31; }},
      {"alignment", [](Text& t) { t.alignment = TextAnchor::LowerRight; }},
      {"line spacing", [](Text& t) { t.lineSpacing = 1.7f; }},
      {"wrapping", [](Text& t) { t.wrap = false; }},
      {"rectangle",
       [](Text& t) {
         t.object().Get<UIRect>()->size = {150, 220};
       }},
      {"colour only",
       [](Text& t) {
         t.color = {0, 1, 0, 1};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text& kept = MakeText(words, {100, 100}, {260, 200});
    // The result is dropped on purpose, but the call is needed: without it there would be no
    // earlier layout to go stale, and the case would compare two new ones.
    Quads();  // laid out
    c.change(kept);
    // A new text given the same settings lays out from scratch.
    Text& fresh = MakeText(words, {100, 100}, {260, 200});
    c.change(fresh);
    const auto quads = Quads();
    // Both texts lie on the same canvas and `kept` was made first, so the first half of the list
    // is its glyphs and the second half those of `fresh`. An odd count means that the two already
    // differ.
    ASSERT_EQ(quads.size() % 2, 0u);
    const std::size_t half = quads.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
      EXPECT_EQ(quads[i].min, quads[half + i].min) << i;
      EXPECT_EQ(quads[i].max, quads[half + i].max) << i;
      EXPECT_EQ(quads[i].uvMin, quads[half + i].uvMin) << i;
      EXPECT_EQ(quads[i].color, quads[half + i].color) << i;
    }
    // Both must go before the next case, or their glyphs would join its list and the halves would
    // no longer line up.
    world.Remove(kept.object());
    world.Remove(fresh.object());
  }
}

TEST_F(OverlayTest, TextIsUtf8AndCharactersTheFontLacksShowAsQuestionMarks) {
  Text& text = MakeText("?");
  // The place in the atlas identifies a glyph, so this corner serves below to recognise a question
  // mark.
  const Vec2 questionUv = Quads().at(0).uvMin;
  text.text = "\xc3\xa9\xe2\x80\x94\xe6\xbc\xa2";  // é, an em dash, a CJK character
  auto quads = Quads();
  // Eight bytes make three characters of two, three and three bytes. Only the last is missing from
  // the font.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_NE(quads[0].uvMin, questionUv);
  EXPECT_NE(quads[1].uvMin, questionUv);
  EXPECT_EQ(quads[2].uvMin, questionUv);
  // The byte ff can never begin a UTF-8 sequence, and c3 announces a second byte that the end of
  // the text cuts off.
  text.text = "a\xff\xc3";  // broken sequences: one '?' per stray byte
  quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].uvMin, questionUv);
  EXPECT_EQ(quads[2].uvMin, questionUv);
}

TEST_F(OverlayTest, ALineFeedStartsTheNextLineBelowAtTheSameEdge) {
  MakeText("H\nH");
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[1].min.x, quads[0].min.x);
  // Both glyphs are the same letter, so the distance between their lower edges is the distance
  // between the baselines.
  const float lineHeight = quads[0].min.y - quads[1].min.y;
  const auto& font = FontAtlas::Default();
  // The font's measures are for a size of 1, hence the factor of 20. The descent is subtracted
  // because it counts as negative below the baseline.
  EXPECT_NEAR(lineHeight, (font.ascent() - font.descent() + font.lineGap()) * 20, 1e-3f);
}

TEST_F(OverlayTest, LongLinesWrapBetweenWordsUnlessWrappingIsOff) {
  Text& text = MakeText("one two three four five six", {100, 100}, {120, 200});
  // Counts lines by the tops of the glyphs: a top within 8 pixels of one already noted belongs to
  // the same line, which allows for tall and short letters side by side.
  auto lines = [&] {
    std::vector<float> baselines;
    for (const OverlayQuad& q : Quads())
      if (std::none_of(baselines.begin(), baselines.end(),
                       [&](float y) { return std::abs(y - q.max.y) < 8; }))
        baselines.push_back(q.max.y);
    return baselines.size();
  };
  EXPECT_GE(lines(), 2u);
  // The rectangle ends at 100 + 120 = 220; half a pixel is allowed for the edge of a glyph.
  for (const OverlayQuad& q : Quads()) EXPECT_LE(q.max.x, 220.5f);
  text.wrap = false;
  EXPECT_EQ(lines(), 1u);
}

// A glyph is drawn from at least about as many atlas texels as it covers pixels: large texts
// (a title, any text on a large screen) come from a larger bake instead of a magnified small one.
TEST_F(OverlayTest, TextsOfEverySizeAreDrawnFromABakeAtLeastTheirSize) {
  Text& text = MakeText("Hg", {100, 100}, {1000, 400});
  for (const float size : {12.0f, 20.0f, 48.0f, 64.0f, 115.0f}) {
    SCOPED_TRACE(size);
    text.fontSize = size;
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    for (const OverlayQuad& q : quads) {
      // Texture coordinates are fractions of the atlas, so multiplying by its height gives the
      // texels behind the glyph. One drawn 80 pixels high needs at least 64 of them to pass.
      const float texels = (q.uvMax.y - q.uvMin.y) * static_cast<float>(q.image->height);
      EXPECT_GE(texels / (q.max.y - q.min.y), 0.8f) << "drawn magnified";
    }
  }
}

struct AlignmentCase {
  TextAnchor alignment;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 upper, 1 middle, 2 lower
};

TEST_F(OverlayTest, AlignmentPlacesTheBlockInItsRectangle) {
  const AlignmentCase cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},
      {TextAnchor::UpperRight, 2, 0},  {TextAnchor::MiddleLeft, 0, 1},
      {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2},
      {TextAnchor::LowerRight, 2, 2},
  };
  // Two capitals with flat tops and nothing below the baseline, so the first quad's top and bottom
  // stand for the whole block, while its sides come from both quads.
  Text& text = MakeText("HH");  // the rectangle spans (100, 100) to (500, 300)
  const float em = text.fontSize;
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    text.alignment = c.alignment;
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    const float left = quads[0].min.x, right = quads[1].max.x;
    const float top = quads[0].max.y, bottom = quads[0].min.y;
    // At a font size of 20 this allows 5 pixels.
    const float near = 0.25f * em;  // side bearings and the space under the baseline
    // The block's left edge, centre or right edge; its top, middle or bottom.
    const float x = c.column == 0 ? left : c.column == 1 ? (left + right) / 2 : right;
    const float y = c.row == 0 ? top : c.row == 1 ? (top + bottom) / 2 : bottom;
    // Column and row act as steps across the rectangle: x is expected at 100, 300 or 500 and y at
    // 300, 200 or 100.
    EXPECT_NEAR(x, 100 + 200 * c.column, near);
    EXPECT_NEAR(y, 300 - 100 * c.row, near);
  }
}

TEST_F(OverlayTest, AnImageFillsItsRectangleWithItsSpriteAndColour) {
  UIImage& image = MakeImage("Icon", canvas, {10, 20}, {30, 40});
  image.color = {0.2f, 0.4f, 0.6f, 1};
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // The upper right corner is the position plus the size: (10 + 30, 20 + 40).
  EXPECT_EQ(quads[0].min, Vec2(10, 20));
  EXPECT_EQ(quads[0].max, Vec2(40, 60));
  EXPECT_EQ(quads[0].color, image.color);
  EXPECT_EQ(quads[0].image, nullptr);  // no sprite: a plain rectangle
  EXPECT_EQ(quads[0].uvMin, Vec2(0, 0));
  EXPECT_EQ(quads[0].uvMax, Vec2(1, 1));

  // The swap goes through the operation level data and end actions call.
  const OperationInfo* swap = image.Class().FindOperation("SetSprite");
  ASSERT_NE(swap, nullptr);
  swap->Invoke(&image, Json::array({"circle"}), NoObjects());
  quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  ASSERT_NE(quads[0].image, nullptr);
  // Asking twice for the same name gives the same picture, so comparing pointers is enough here
  // and below.
  EXPECT_EQ(quads[0].image, Sprite::Named("circle").Picture());
  const OverlayImage& circle = *quads[0].image;
  EXPECT_EQ(circle.rgba[3], 0);  // a corner lies outside the disc
  // Pixels are stored row by row in four bytes with alpha last. In a picture of 64 × 64 the middle
  // one would have its alpha at (32 × 64 + 32) × 4 + 3 = 8323.
  EXPECT_EQ(circle.rgba[((circle.height / 2) * circle.width + circle.width / 2) * 4 + 3], 255);
  image.SetSprite(Sprite::Named("ring"));
  EXPECT_NE(Quads()[0].image, Sprite::Named("circle").Picture());

  image.color.a = 0;  // invisible: draws nothing (but still takes presses)
  EXPECT_TRUE(Quads().empty());
}

TEST_F(OverlayTest, AMirroringScaleMirrorsThePicture) {
  UIImage& image = MakeImage("Icon", canvas, {10, 20}, {30, 40});
  image.SetSprite(Sprite::Named("rounded"));
  image.transform().SetLocalScale({-1, 1, 1});  // mirrored about its pivot, the left corner
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // Mirrored about x = 10, the span from 10 to 40 becomes -20 to 10. The corners stay in order,
  // and the flip shows only in the swapped horizontal texture coordinates.
  EXPECT_EQ(quads[0].min, Vec2(-20, 20));
  EXPECT_EQ(quads[0].max, Vec2(10, 60));
  EXPECT_EQ(quads[0].uvMin, Vec2(1, 0));
  EXPECT_EQ(quads[0].uvMax, Vec2(0, 1));
}

TEST_F(OverlayTest, SpritesComeFromLevelDataByNameWithErrorsForUnknownOnes) {
  // Level data knows the class as "Image", which is not its C++ name.
  ASSERT_EQ(ClassRegistry::Get().Find("Image"), &UIImage::StaticClass());
  const FieldInfo* field = UIImage::StaticClass().FindField("sprite");
  ASSERT_NE(field, nullptr);
  UIImage& image = MakeImage("Icon", canvas, {0, 0}, {10, 10});
  field->access->Set(&image, "rounded", NoObjects());
  EXPECT_EQ(image.sprite.Name(), "rounded");
  EXPECT_EQ(field->access->Get(&image), "rounded");
  // Null in the data clears the sprite, which leaves the image a plain rectangle.
  field->access->Set(&image, nullptr, NoObjects());
  EXPECT_EQ(image.sprite.Picture(), nullptr);
  // Caught by hand instead of with EXPECT_THROW because the message matters too: it must name the
  // missing file.
  try {
    field->access->Set(&image, "sprites/missing.png", NoObjects());
    FAIL() << "no error for a missing sprite";
  } catch (const ValueError& e) {
    EXPECT_NE(std::string(e.what()).find("sprites/missing.png"), std::string::npos) << e.what();
  }
  // A value of the wrong type and a path that leads out of the content folder are both refused
  // with the same kind of error.
  EXPECT_THROW(field->access->Set(&image, 7, NoObjects()), ValueError);
  EXPECT_THROW(field->access->Set(&image, "../outside.png", NoObjects()), ValueError);
}

TEST_F(OverlayTest, ASpriteFileLoadsFromTheContentFolder) {
  const testing::ScratchDir root;
  std::filesystem::create_directories(root / "sprites");
  // Two pixels, red then half-transparent blue.
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
  // The arguments are width 2, height 1 and four channels, with 8 bytes to a row.
  ASSERT_TRUE(stbi_write_png((root / "sprites/two.png").string().c_str(), 2, 1, 4, pixels, 8));
  const auto previous = content::Root();
  content::SetRoot(root.Path());
  const Sprite sprite = Sprite::Named("sprites/two.png");
  // The root is shared by the whole program, so it goes back before the first assertion that could
  // leave the test early.
  content::SetRoot(previous);
  ASSERT_NE(sprite.Picture(), nullptr);
  EXPECT_EQ(sprite.Picture()->width, 2);
  EXPECT_EQ(sprite.Picture()->height, 1);
  // The bytes come back unchanged, so colour is not multiplied by alpha on loading: the
  // half-transparent pixel keeps its blue of 255.
  EXPECT_EQ(sprite.Picture()->rgba, std::vector<std::uint8_t>(pixels, pixels + 8));
}

TEST_F(OverlayTest, ChildrenDrawOverParentsAndLaterCanvasesOverEarlierOnes) {
  SceneObject& top = MakeCanvas("Top", 5);  // created first, sorted last
  MakeImage("Back", canvas, {0, 0}, {10, 10});
  UIImage& front = MakeImage("OverAll", top, {0, 0}, {10, 10});
  UIImage& parent = MakeImage("Panel", canvas, {0, 0}, {50, 50});
  UIImage& child = MakeImage("Child", parent.object(), {0, 0}, {10, 10});
  UIImage& sibling = MakeImage("Sibling", canvas, {0, 0}, {10, 10});
  MakeImage("Hidden", canvas, {0, 0}, {10, 10}).object().Activate(false);
  std::vector<std::string> order;
  for (Graphic* g : ui.DrawOrder()) order.push_back(g->object().Name());
  // "OverAll" was made second but comes last, as its canvas sorts after the other. The deactivated
  // image is absent, and a child follows its parent before the next sibling.
  EXPECT_EQ(order, (std::vector<std::string>{"Back", "Panel", "Child", "Sibling", "OverAll"}));
  // The overlay follows the same order.
  child.color = {0, 1, 0, 1};
  sibling.color = {0, 0, 1, 1};
  front.color = {1, 0, 0, 1};
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_EQ(quads[2].color, child.color);
  EXPECT_EQ(quads[3].color, sibling.color);
  EXPECT_EQ(quads[4].color, front.color);
  // An inactive canvas draws nothing.
  top.Activate(false);
  EXPECT_EQ(Quads().size(), 4u);
}

TEST_F(OverlayTest, ATextPictureHasTheInkOfTheLaidOutGlyphsInsideItsMarginsOnPlainGround) {
  TextPicture style;
  style.width = 240;
  style.height = 160;
  style.margin = 20;
  style.style.fontSize = 24;
  style.ground = {1, 1, 1, 1};
  style.ink = {0, 0, 0, 1};
  const std::string words = "Ink on paper wraps to the next line";
  const auto picture = DrawTextPicture(words, style);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->rgba.size(), 240u * 160 * 4);
  // Where the layout puts glyphs (y up from the bottom) there is ink; nowhere else.
  const Rectangle area{{20, 20}, {200, 120}};
  // Laying out the same words with the same style and a 24 pixel font gives the places where the
  // picture should have its ink.
  const auto glyphs = LayOutText(FontAtlas::ForSize(24), words, style.style, area);
  // The starting bounds are inside out, so the first glyph replaces both of them.
  Vec2 low{1e9f}, high{-1e9f};
  for (const PlacedGlyph& g : glyphs) {
    low = glm::min(low, g.box.min);
    high = glm::max(high, g.box.max());
  }
  ASSERT_GT(high.y - low.y, 2 * 24) << "the words should take more than one line";
  int inked = 0, strayed = 0;
  for (int row = 0; row < 160; ++row)
    for (int x = 0; x < 240; ++x) {
      const std::uint8_t* pixel = &picture->rgba[(static_cast<std::size_t>(row) * 240 + x) * 4];
      EXPECT_EQ(pixel[3], 255);
      // Black ink on white ground: pixels brighter than the middle, such as the faint edges of
      // letters, count as paper.
      if (pixel[0] > 128) continue;
      ++inked;
      // Rows count from the top but the layout's y points up, so the centre of row 0 lies at 159.5
      // and that of row 159 at 0.5.
      const Vec2 at{x + 0.5f, 160 - (row + 0.5f)};
      if (at.x < low.x - 1 || at.x > high.x + 1 || at.y < low.y - 1 || at.y > high.y + 1 ||
          !area.Contains(at))
        ++strayed;
    }
  // Without a least amount of ink, an empty picture would pass the check for strays.
  EXPECT_GT(inked, 400);
  EXPECT_EQ(strayed, 0);
}

}  // namespace
}  // namespace gloam
