/*
 * Works out how large a canvas is and how it maps onto the screen. ScaleFactor gets the pixels per
 * canvas unit from the scaling mode, and Placement divides the screen by it. Neither keeps its
 * result, so a new screen size or field value counts from the next call.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace gloam {

GLOAM_DESCRIBE(Canvas, Component) {
  r.Field("scaling", &Canvas::scaling);
  r.Field("designSize", &Canvas::designSize).Range(0, FieldRange::kNoMax, FieldRange::Ends::Open);
  r.Field("heightWeight", &Canvas::heightWeight);
  r.Field("scaleFactor", &Canvas::scaleFactor);
  r.Field("drawOrder", &Canvas::drawOrder);
}

float Canvas::ScaleFactor() const {
  if (scaling == CanvasScaling::Fixed) return scaleFactor;
  const Screen& screen = world().screen();
  // A reference of zero would divide by zero; such a canvas keeps the pixel size.
  if (designSize.x <= 0 || designSize.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
  if (scaling == CanvasScaling::ShortSide)
    return static_cast<float>(std::min(screen.width, screen.height)) /
           std::min(designSize.x, designSize.y);
  const float logWidth = std::log2(static_cast<float>(screen.width) / designSize.x);
  const float logHeight = std::log2(static_cast<float>(screen.height) / designSize.y);
  const float match = std::clamp(heightWeight, 0.0f, 1.0f);
  // With 800x600 on a 1600x600 screen and match 0.25, the logs are 1 and 0, giving 2^0.75, about
  // 1.68.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

RectPlacement Canvas::Placement() const {
  const Screen& screen = world().screen();
  const Vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const float factor = ScaleFactor();
  // Fixed scaling returns scaleFactor unchecked, so zero or less gets an empty rectangle here
  // instead of a division.
  const Vec2 size = factor > 0 ? pixels / factor : Vec2(0, 0);
  return {{-size * 0.5f, size}, pixels * 0.5f, {factor, factor}};
}

void Canvas::OnCreate() { world().Get<UiSystem>().AddCanvas(*this); }

bool Canvas::IsRootCanvas() const {
  for (const SceneObject* up = object().Parent(); up; up = up->Parent())
    if (up->Get<Canvas>()) return false;
  return true;
}

}  // namespace gloam
