// The CPU side of culling: which boxes a camera or a light can see, and the screen rectangles
// that draws are split along.

#include "engine/render/gl_view.h"
#include "engine/render/visibility.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace gloam {
namespace {

// A camera at the origin looking along +Z, 90 degrees wide and high, onto a 200 x 100 screen.
Mat4 CameraAtOrigin() {
  return glm::perspective(glm::radians(90.0f), 2.0f, 0.1f, 100.0f) * glm::scale(Mat4(1), Vec3{1, 1, -1});
}

Bounds Box(const Vec3& centre, float half) { return {centre - Vec3(half), centre + Vec3(half)}; }

TEST(Visibility, TheFrustumKeepsWhatIsInViewOrCrossesItsEdgeAndDropsTheRest) {
  const Frustum view(CameraAtOrigin());
  struct Case {
    const char* what;
    Bounds box;
    bool seen;
  };
  const Case cases[] = {{"ahead", Box({0, 0, 10}, 1), true},
                        {"behind", Box({0, 0, -10}, 1), false},
                        {"across the near plane", Box({0, 0, 0}, 0.5f), true},
                        {"far off to the side", Box({50, 0, 10}, 1), false},
                        {"just over the side edge", Box({20.5f, 0, 10}, 1), true},
                        {"beyond the far plane", Box({0, 0, 120}, 1), false}};
  for (const Case& c : cases) EXPECT_EQ(view.Intersects(c.box), c.seen) << c.what;
}

TEST(Visibility, ABoxTurnedAndScaledIsStillHeldByItsTransformedBounds) {
  const Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
  const Mat4 m = glm::rotate(glm::translate(Mat4(1), {3, 0, 0}), glm::radians(45.0f), {0, 1, 0}) *
                 glm::scale(Mat4(1), {2, 1, 1});
  const Bounds b = unit.Transformed(m);
  for (const Vec3& corner : unit.Corners()) {
    const Vec3 p = Vec3(m * Vec4(corner, 1));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(b.min, p + 1e-5f)) && glm::all(glm::lessThanEqual(p, b.max + 1e-5f)));
  }
  EXPECT_NEAR(b.max.x - b.min.x, 3 * std::sqrt(2.0f) / 2, 1e-4f);  // 2 and 1 across, at 45 degrees
}

TEST(Visibility, TheProjectedRectHoldsTheBoxOnScreenAndClipsItAtTheNearPlane) {
  const Mat4 vp = CameraAtOrigin();
  // Straight ahead, 1 m across at 10 m: about a tenth of the half-height (50 px) each way.
  const ScreenRect ahead = ProjectedRect(Box({0, 0, 10}, 0.5f).Corners(), vp, 200, 100);
  EXPECT_LE(ahead.x0, 100 - 3);
  EXPECT_GE(ahead.x1, 100 + 3);
  EXPECT_GT(ahead.x0, 80);
  EXPECT_LT(ahead.x1, 120);
  EXPECT_TRUE(ProjectedRect(Box({0, 0, -10}, 1).Corners(), vp, 200, 100).Empty());
  // Around the eye: it fills the screen, though most corners lie behind it.
  const ScreenRect around = ProjectedRect(Box({0, 0, 0}, 2).Corners(), vp, 200, 100);
  EXPECT_EQ(around.x0, 0);
  EXPECT_EQ(around.y0, 0);
  EXPECT_EQ(around.x1, 200);
  EXPECT_EQ(around.y1, 100);
  // Reaching from behind the eye to the right of the view: only the right part.
  const ScreenRect right = ProjectedRect(Bounds{{1, -1, -5}, {30, 1, 5}}.Corners(), vp, 200, 100);
  EXPECT_GT(right.x0, 100);
  EXPECT_EQ(right.x1, 200);
}

bool Inside(int x, int y, const ScreenRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

TEST(Visibility, ADrawSplitByItsLightsReachTilesItAndLeavesOutOnlyLightsThatMissAPiece) {
  const ScreenRect whole{0, 0, 100, 50};
  struct Case {
    const char* what;
    std::vector<ScreenRect> reach;
    std::size_t maxPieces;
    std::uint32_t leftOutEverywhere;  // lights that miss the draw
  };
  const Case cases[] = {
      {"one light in the middle", {{20, 10, 60, 30}}, 9, 0},
      {"one over a corner and one over everything", {{-10, -10, 40, 20}, {-5, -5, 200, 80}}, 9, 0},
      {"one beside the draw", {{200, 0, 300, 50}, {90, 40, 95, 60}}, 9, 1},
      {"many overlapping", {{0, 0, 30, 50}, {10, 5, 70, 45}, {50, 0, 100, 20}, {60, 30, 90, 50}, {0, 0, 100, 50}}, 9, 0},
      {"many with room for one piece", {{0, 0, 30, 50}, {10, 5, 70, 45}}, 1, 0},
      {"none", {}, 9, 0},
  };
  for (const Case& c : cases) {
    const std::vector<RectPiece> pieces = SplitByReach(whole, c.reach, c.maxPieces);
    EXPECT_LE(pieces.size(), c.maxPieces) << c.what;
    for (const RectPiece& p : pieces) {
      EXPECT_EQ(p.unreached & c.leftOutEverywhere, c.leftOutEverywhere) << c.what;
      // A light left out of a piece reaches none of it.
      for (std::size_t i = 0; i < c.reach.size(); ++i)
        EXPECT_TRUE(!(p.unreached & (1u << i)) || p.rect.Intersection(c.reach[i]).Empty()) << c.what << ", light " << i;
    }
    // Every pixel is in exactly one piece.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 100; ++x) {
        int count = 0;
        for (const RectPiece& p : pieces) count += Inside(x, y, p.rect);
        ASSERT_EQ(count, 1) << c.what << ": pixel " << x << ", " << y;
      }
  }
  // With room enough, a light is left out of the pixels it cannot reach: a small light in the
  // middle of a large draw leaves three pieces of rows and the middle row's two sides.
  const std::vector<RectPiece> middle = SplitByReach(whole, {{20, 10, 60, 30}}, 9);
  long long unlit = 0;
  for (const RectPiece& p : middle) unlit += (p.unreached & 1u) ? p.rect.Area() : 0;
  EXPECT_EQ(unlit, whole.Area() - 40 * 20);
  EXPECT_EQ(middle.size(), 5u);
}

TEST(Visibility, ALightReachesBoxesInsideItsRangeAndCone) {
  // A spot at the origin shining along +Z with a 60-degree cone and 10 m of range.
  const LightReach spot{{0, 0, 0}, {0, 0, 1}, 10, glm::radians(30.0f), true};
  LightReach point = spot;
  point.spot = false;
  struct Case {
    const char* what;
    Bounds box;
    bool spotReaches, pointReaches;
  };
  const Case cases[] = {{"on the axis", Box({0, 0, 5}, 0.5f), true, true},
                        {"beyond the range", Box({0, 0, 12}, 0.5f), false, false},
                        {"behind the light", Box({0, 0, -5}, 0.5f), false, true},
                        {"beside the cone", Box({5, 0, 2}, 0.5f), false, true},
                        {"touching the cone's edge", Box({3.4f, 0, 5}, 0.5f), true, true},
                        {"around the light", Box({0, 0, 0}, 1), true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(spot.Touches(c.box), c.spotReaches) << c.what;
    EXPECT_EQ(point.Touches(c.box), c.pointReaches) << c.what;
  }
}

TEST(Visibility, TheRectOfASpotsHullHoldsEveryPointTheSpotReaches) {
  // A spot in front of the camera, shining across the view and away from it.
  const LightReach spot{{1, 0.5f, 4}, glm::normalize(Vec3{-1, -0.3f, 1}), 8, glm::radians(25.0f), true};
  const Mat4 vp = CameraAtOrigin();
  const ScreenRect rect = ProjectedRect(spot.Hull(), vp, 200, 100);
  ASSERT_FALSE(rect.Empty());
  const Vec3 side = glm::normalize(glm::cross(spot.forward, Vec3{0, 1, 0}));
  const Vec3 up = glm::cross(side, spot.forward);
  int inView = 0;
  for (int ring = 1; ring <= 4; ++ring)
    for (int i = 0; i < 16; ++i) {
      // Points on the cone's rim, at up to its full range.
      const float a = glm::radians(22.5f * static_cast<float>(i));
      const Vec3 dir = spot.forward * std::cos(spot.halfAngle) +
                       (side * std::cos(a) + up * std::sin(a)) * std::sin(spot.halfAngle);
      const Vec4 clip = vp * Vec4(spot.position + dir * (spot.range * 0.25f * static_cast<float>(ring)), 1);
      if (clip.w <= 0.1f || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) continue;
      ++inView;
      const float x = (clip.x / clip.w * 0.5f + 0.5f) * 200, y = (clip.y / clip.w * 0.5f + 0.5f) * 100;
      EXPECT_TRUE(x >= static_cast<float>(rect.x0) && x <= static_cast<float>(rect.x1) &&
                  y >= static_cast<float>(rect.y0) && y <= static_cast<float>(rect.y1))
          << "ring " << ring << " point " << i << " at " << x << ", " << y;
    }
  EXPECT_GT(inView, 20);
  EXPECT_LT(rect.x1 - rect.x0, 200);  // and it is not just the whole screen
}

}  // namespace
}  // namespace gloam
