/*
 * Works out where user-interface elements lie on the screen. UIRect::Placement asks for its
 * parent's placement, which asks for the next one up, until a root canvas or the bare screen ends
 * the recursion. Each level then applies anchors, offset, pivot and scale to the rectangle it was
 * given. No result is stored here, so a change to a field or transform shows at the next call, and
 * each call walks the ancestors again.
 */
#include "engine/ui/ui_rect.h"

#include "engine/ui/canvas.h"

namespace gloam {

GLOAM_DESCRIBE(UIRect, Component) {
  r.Field("anchorFrom", &UIRect::anchorFrom);
  r.Field("anchorTo", &UIRect::anchorTo);
  r.Field("pivot", &UIRect::pivot);
  r.Field("offset", &UIRect::offset);
  r.Field("size", &UIRect::size);
  r.Field("wholeScreen", &UIRect::wholeScreen);
}

namespace {

const Canvas* RootCanvasOn(const SceneObject& object) {
  const auto* canvas = object.Get<Canvas>();
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

RectPlacement ScreenPlacement(World& world) {
  const Screen& screen = world.screen();
  return {{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}},
          {0, 0},
          {1, 1}};
}

RectPlacement PlacementOfParent(const SceneObject& object) {
  if (const SceneObject* parent = object.Parent()) return PlacementOf(*parent);
  return ScreenPlacement(object.world());
}

// Whether the object's parent rectangle is the whole screen: the canvas's, or a wholeScreen
// element's (an object without a UIRect passes its own parent's on).
bool ParentCoversTheScreen(const SceneObject& object) {
  // The nearest ancestor with a UIRect or root canvas decides. A UIRect beside a root canvas is
  // passed over, since the canvas sets that rectangle. Without either the answer is false, so
  // elements outside a canvas ignore the safe area.
  for (const SceneObject* up = object.Parent(); up; up = up->Parent()) {
    if (const auto* rect = up->Get<UIRect>(); rect && !RootCanvasOn(*up)) return rect->wholeScreen;
    if (RootCanvasOn(*up)) return true;
  }
  return false;
}

// The part of the placement's rectangle inside the screen's safe area, in its local coordinates;
// the whole rectangle when the insets leave nothing of it.
Rectangle SafePart(const RectPlacement& placement, const Screen& screen) {
  const ScreenInsets& in = screen.safeArea;
  if (in == ScreenInsets{}) return placement.rect;
  Vec2 a, b;
  const Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  // The insets are screen pixels, so both safe corners are mapped back to local units: a left
  // inset of 40 at scale 2 and origin 0 becomes 20. A zero scale has no inverse and keeps the
  // whole rectangle.
  if (!placement.ToLocal({in.left, in.bottom}, a) || !placement.ToLocal(size - Vec2(in.right, in.top), b))
    return placement.rect;
  // A negative scale swaps the corners, so they are ordered before being cut to the placement's
  // rectangle.
  const Vec2 low = glm::max(glm::min(a, b), placement.rect.min);
  const Vec2 high = glm::min(glm::max(a, b), placement.rect.max());
  if (high.x <= low.x || high.y <= low.y) return placement.rect;
  return {low, high - low};
}

}  // namespace

RectPlacement PlacementOf(const SceneObject& object) {
  if (const auto* rect = object.Get<UIRect>()) return rect->Placement();
  if (const Canvas* canvas = RootCanvasOn(object)) return canvas->Placement();
  return PlacementOfParent(object);
}

RectPlacement UIRect::Placement() const {
  // The canvas decides its own rectangle; a UIRect beside it only mirrors it.
  if (const Canvas* canvas = RootCanvasOn(object())) return canvas->Placement();
  RectPlacement parent = PlacementOfParent(object());
  // Only the rectangle shrinks. The parent's origin and scale stay, because they still define the
  // coordinates that ToScreen maps below.
  if (!wholeScreen && ParentCoversTheScreen(object())) parent.rect = SafePart(parent, world().screen());
  const Vec2 lowAnchor = parent.rect.min + anchorFrom * parent.rect.size;
  const Vec2 highAnchor = parent.rect.min + anchorTo * parent.rect.size;
  // In a parent 800 wide from 0, anchors 0 and 1 with size -20 give a width of 780. With pivot 0.5
  // and no offset the pivot sits at 400, so the element spans 10 to 790.
  const Vec2 whole = highAnchor - lowAnchor + size;
  const Vec3& moved = transform().LocalPosition();
  const Vec2 pivotInParent =
      lowAnchor + (highAnchor - lowAnchor) * pivot + offset + Vec2(moved.x, moved.y);
  const Vec3& scale = transform().LocalScale();
  // The local origin is the pivot, so scaling happens about it. Scales multiply down the tree,
  // which makes children follow their parent's scale.
  return {{-pivot * whole, whole},
          parent.ToScreen(pivotInParent),
          parent.scale * Vec2(scale.x, scale.y)};
}

Rectangle UIRect::Rect() const { return Placement().rect; }

std::array<Vec2, 4> UIRect::WorldCorners() const {
  const RectPlacement p = Placement();
  const Vec2 low = p.rect.min;
  const Vec2 high = p.rect.max();
  return {p.ToScreen(low), p.ToScreen({low.x, high.y}), p.ToScreen(high),
          p.ToScreen({high.x, low.y})};
}

bool UIRect::ScreenToLocal(const UIRect& rect, Vec2 screenPoint, const Camera*, Vec2& localPoint) {
  return rect.Placement().ToLocal(screenPoint, localPoint);
}

bool UIRect::ContainsScreenPoint(const UIRect& rect, Vec2 screenPoint, const Camera*) {
  const RectPlacement placement = rect.Placement();
  Vec2 local;
  // The order matters: local holds a usable point only once ToLocal has returned true.
  return placement.ToLocal(screenPoint, local) && placement.rect.Contains(local);
}

}  // namespace gloam
