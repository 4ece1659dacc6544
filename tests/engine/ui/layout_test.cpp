#include "ui_fixture.h"

#include <cmath>

namespace gloam {
namespace {

using testing::UiTest;

class LayoutTest : public UiTest {
 protected:
  // Screen corners (lower left, upper right) of a rectangle.
  static void ExpectScreenRect(const UIRect& rect, Vec2 low, Vec2 high) {
    // Corners run from the lower left by way of the upper left to the upper right, so indices 0
    // and 2 span the rectangle and index 1 confirms the order.
    const auto corners = rect.WorldCorners();
    EXPECT_NEAR(corners[0].x, low.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, low.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, high.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, high.y, 1e-3f);
    EXPECT_NEAR(corners[1].x, low.x, 1e-3f);  // upper left
    EXPECT_NEAR(corners[1].y, high.y, 1e-3f);
  }
};

struct LayoutCase {
  const char* what;
  Vec2 anchorFrom, anchorTo, pivot, offset, size;
  Vec3 localPosition, localScale;
  Vec2 low, high;  // expected screen rectangle on the 800 × 600 canvas
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangleOnTheCanvas) {
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {}, {1, 1, 1},
       {350, 275}, {450, 325}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {}, {1, 1, 1},
       {10, 20}, {110, 70}},
      {"upper-right corner, moved in", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {},
       {1, 1, 1}, {690, 540}, {790, 590}},
      {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {}, {1, 1, 1},
       {10, 10}, {790, 590}},
      {"a strip along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 40}, {}, {1, 1, 1},
       {0, 560}, {800, 600}},
      {"stretched across, pinned up", {0, .5f}, {1, .5f}, {0, 0}, {0, 100}, {-100, 30}, {},
       {1, 1, 1}, {0, 400}, {700, 430}},
      {"bar at half scale shrinks to its pivot", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {-100, 0},
       {200, 20}, {}, {.5f, 1, 1}, {300, 290}, {400, 310}},
      {"the transform moves it too", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {5, -5, 7},
       {1, 1, 1}, {15, 15}, {115, 65}},
  };
  SceneObject& canvas = MakeCanvas();
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& object = world.CreateObject(c.what, &canvas);
    auto* rect = object.AddComponent<UIRect>();
    rect->anchorFrom = c.anchorFrom;
    rect->anchorTo = c.anchorTo;
    rect->pivot = c.pivot;
    rect->offset = c.offset;
    rect->size = c.size;
    object.transform().SetLocalPosition(c.localPosition);
    object.transform().SetLocalScale(c.localScale);
    ExpectScreenRect(*rect, c.low, c.high);
    // The local rectangle has its origin at the pivot and is not scaled.
    const Rectangle local = rect->Rect();
    const Vec2 size = (c.high - c.low) / Vec2(c.localScale.x, c.localScale.y);
    EXPECT_NEAR(local.width(), size.x, 1e-3f);
    EXPECT_NEAR(local.height(), size.y, 1e-3f);
    EXPECT_NEAR(local.min.x, -c.pivot.x * size.x, 1e-3f);
    EXPECT_NEAR(local.min.y, -c.pivot.y * size.y, 1e-3f);
  }
}

// A screen with its top and left edges covered: elements laid out in the whole screen keep to
// the rest, a whole-screen background does not, and what lies in the background keeps to the
// safe part again; deeper elements follow their parents as before.
TEST_F(LayoutTest, ElementsOnTheWholeScreenKeepToItsSafeAreaButBackgrounds) {
  SceneObject& canvas = MakeCanvas();
  world.screen().safeArea = {30, 40, 0, 10};  // left, top, right, bottom
  const auto element = [&](const char* name, SceneObject& parent, Vec2 from, Vec2 to, Vec2 size) -> UIRect& {
    auto* rect = world.CreateObject(name, &parent).AddComponent<UIRect>();
    rect->anchorFrom = from;
    rect->anchorTo = to;
    rect->size = size;
    return *rect;
  };
  UIRect& stretched = element("Stretched", canvas, {0, 0}, {1, 1}, {0, 0});
  ExpectScreenRect(stretched, {30, 10}, {800, 560});
  UIRect& corner = element("Corner", canvas, {0, 1}, {0, 1}, {20, 20});
  ExpectScreenRect(corner, {20, 550}, {40, 570});  // centred on the safe area's corner
  UIRect& background = element("Background", canvas, {0, 0}, {1, 1}, {0, 0});
  background.wholeScreen = true;
  ExpectScreenRect(background, {0, 0}, {800, 600});
  UIRect& onIt = element("Button", background.object(), {1, 1}, {1, 1}, {100, 40});
  ExpectScreenRect(onIt, {750, 540}, {850, 580});
  UIRect& inside = element("Inside", stretched.object(), {0, 0}, {1, 1}, {-20, -20});
  ExpectScreenRect(inside, {40, 20}, {790, 550});  // within its parent, not cut again
  world.screen().safeArea = {};
  ExpectScreenRect(stretched, {0, 0}, {800, 600});
}

TEST_F(LayoutTest, ChildrenLayOutInsideTheirScaledParent) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& panel = world.CreateObject("Panel", &canvas);
  auto* panelRect = panel.AddComponent<UIRect>();
  panelRect->size = {200, 100};
  panel.transform().SetLocalScale({2, 2, 1});
  ExpectScreenRect(*panelRect, {200, 200}, {600, 400});

  // Pinned to the panel's upper-right corner: the parent's scale doubles it and its offset.
  SceneObject& badge = world.CreateObject("Badge", &panel);
  auto* badgeRect = badge.AddComponent<UIRect>();
  badgeRect->anchorFrom = badgeRect->anchorTo = badgeRect->pivot = {1, 1};
  badgeRect->offset = {-5, 0};
  badgeRect->size = {20, 10};
  ExpectScreenRect(*badgeRect, {550, 380}, {590, 400});

  // Stretched over the panel, and an object without a UIRect takes its parent's rectangle.
  SceneObject& fill = world.CreateObject("Fill", &panel);
  auto* fillRect = fill.AddComponent<UIRect>();
  fillRect->anchorFrom = {0, 0};
  fillRect->anchorTo = {1, 1};
  fillRect->size = {-10, -10};
  ExpectScreenRect(*fillRect, {210, 210}, {590, 390});
  SceneObject& bare = world.CreateObject("Bare", &fill);
  const Rectangle inherited = PlacementOf(bare).ScreenRectangle();
  EXPECT_EQ(inherited, (Rectangle{{210, 210}, {380, 180}}));
}

struct ScaleCase {
  const char* what;
  Screen screen;
  CanvasScaling mode;
  float match;
  float factor;
};

TEST_F(LayoutTest, TheCanvasScalesFromItsReferenceResolution) {
  const ScaleCase cases[] = {
      {"reference size", {800, 600}, CanvasScaling::FitScreen, 0, 1},
      {"twice as large", {1600, 1200}, CanvasScaling::FitScreen, 0.3f, 2},
      {"wider, follows the width", {1600, 600}, CanvasScaling::FitScreen, 0, 2},
      {"wider, follows the height", {1600, 600}, CanvasScaling::FitScreen, 1, 1},
      {"wider, halfway", {1600, 600}, CanvasScaling::FitScreen, 0.5f, std::sqrt(2.0f)},
      {"match beyond 1 counts as 1", {1600, 600}, CanvasScaling::FitScreen, 3, 1},
      {"constant pixel size", {1600, 1200}, CanvasScaling::Fixed, 0, 1.5f},
      {"short side, landscape", {1200, 450}, CanvasScaling::ShortSide, 0, 0.75f},
      {"short side, the same screen upright", {450, 1200}, CanvasScaling::ShortSide, 1, 0.75f},
  };
  SceneObject& object = world.CreateObject("Canvas");
  auto* canvas = object.AddComponent<Canvas>();
  canvas->scaleFactor = 1.5f;
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.screen() = c.screen;
    canvas->scaling = c.mode;
    canvas->heightWeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
    const Rectangle screenRect = canvas->Placement().ScreenRectangle();
    EXPECT_NEAR(screenRect.width(), static_cast<float>(c.screen.width), 1e-3f);
    EXPECT_NEAR(screenRect.height(), static_cast<float>(c.screen.height), 1e-3f);
  }
}

TEST_F(LayoutTest, ElementsKeepTheirPlaceOnALargerScreen) {
  world.screen() = {1600, 1200};
  SceneObject& object = world.CreateObject("Canvas");
  object.AddComponent<Canvas>()->designSize = {800, 600};
  SceneObject& icon = world.CreateObject("Icon", &object);
  auto* rect = icon.AddComponent<UIRect>();
  rect->anchorFrom = rect->anchorTo = rect->pivot = {1, 1};
  rect->offset = {-10, -10};
  rect->size = {100, 50};
  ExpectScreenRect(*rect, {1380, 1080}, {1580, 1180});
  // A UIRect on the canvas itself follows the canvas, whatever its own fields say.
  auto* canvasRect = object.AddComponent<UIRect>();
  canvasRect->size = {5, 5};
  ExpectScreenRect(*canvasRect, {0, 0}, {1600, 1200});
  EXPECT_EQ(canvasRect->Rect(), (Rectangle{{-400, -300}, {800, 600}}));
}

// A screen point, the same point measured from the pivot, and whether the rectangle contains it.
struct PointCase {
  Vec2 screen;
  Vec2 local;
  bool inside;
};

TEST_F(LayoutTest, ScreenPointsConvertIntoTheRectanglesLocalCoordinates) {
  SceneObject& canvas = MakeCanvas();
  // 100 × 50 with its pivot in the middle at (60, 45) on the screen.
  SceneObject& object = MakeElement("Pad", canvas, {10, 20}, {100, 50});
  auto* rect = object.Get<UIRect>();
  rect->pivot = {0.5f, 0.5f};
  rect->offset = {60, 45};
  const PointCase cases[] = {
      {{60, 45}, {0, 0}, true},         {{10, 20}, {-50, -25}, true},
      {{109.5f, 69.5f}, {49.5f, 24.5f}, true},
      {{110, 45}, {50, 0}, false},      // the right edge belongs to the neighbour
      {{60, 70}, {0, 25}, false},       // so does the top edge
      {{5, 45}, {-55, 0}, false},       // outside, still converted
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.screen.x << ", " << c.screen.y << ")");
    Vec2 local;
    ASSERT_TRUE(UIRect::ScreenToLocal(*rect, c.screen, nullptr, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-4f);
    EXPECT_NEAR(local.y, c.local.y, 1e-4f);
    EXPECT_EQ(rect->Rect().Contains(local), c.inside);
    EXPECT_EQ(UIRect::ContainsScreenPoint(*rect, c.screen), c.inside);
  }
  // Scaled by the canvas and its own scale, the local units stay the same.
  object.transform().SetLocalScale({2, 0.5f, 1});
  Vec2 local;
  ASSERT_TRUE(UIRect::ScreenToLocal(*rect, {70, 50}, nullptr, local));
  EXPECT_NEAR(local.x, 5, 1e-4f);
  EXPECT_NEAR(local.y, 10, 1e-4f);
  // An empty bar (scale 0) holds no point at all.
  object.transform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(UIRect::ScreenToLocal(*rect, {60, 45}, nullptr, local));
  EXPECT_FALSE(UIRect::ContainsScreenPoint(*rect, {60, 45}));
}

}  // namespace
}  // namespace gloam
