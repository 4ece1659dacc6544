#include "engine/ui/ui_rect.h"

#include "engine/ui/canvas.h"

namespace gloam {

GLOAM_DESCRIBE(UIRect, Component) {
  r.Field("anchorFrom", &UIRect::anchorFrom);
  r.Field("anchorTo", &UIRect::anchorTo);
  r.Field("pivot", &UIRect::pivot);
  r.Field("offset", &UIRect::offset);
  r.Field("size", &UIRect::size);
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

}  // namespace

RectPlacement PlacementOf(const SceneObject& object) {
  if (const auto* rect = object.Get<UIRect>()) return rect->Placement();
  if (const Canvas* canvas = RootCanvasOn(object)) return canvas->Placement();
  return PlacementOfParent(object);
}

RectPlacement UIRect::Placement() const {
  // The canvas decides its own rectangle; a UIRect beside it only mirrors it.
  if (const Canvas* canvas = RootCanvasOn(object())) return canvas->Placement();
  const RectPlacement parent = PlacementOfParent(object());
  const Vec2 lowAnchor = parent.rect.min + anchorFrom * parent.rect.size;
  const Vec2 highAnchor = parent.rect.min + anchorTo * parent.rect.size;
  const Vec2 whole = highAnchor - lowAnchor + size;
  const Vec3& moved = transform().LocalPosition();
  const Vec2 pivotInParent =
      lowAnchor + (highAnchor - lowAnchor) * pivot + offset + Vec2(moved.x, moved.y);
  const Vec3& scale = transform().LocalScale();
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
  return placement.ToLocal(screenPoint, local) && placement.rect.Contains(local);
}

}  // namespace gloam
