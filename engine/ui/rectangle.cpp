/*
 * Converts between local and screen coordinates; when ToLocal returns false for a zero scale, it
 * leaves its output argument unchanged.
 */
#include "engine/ui/rectangle.h"

#include <algorithm>

namespace gloam {

bool RectPlacement::ToLocal(Vec2 screen, Vec2& local) const {
  if (scale.x == 0 || scale.y == 0) return false;
  local = (screen - origin) / scale;
  return true;
}

Rectangle RectPlacement::ScreenRectangle() const {
  const Vec2 a = ToScreen(rect.min);
  const Vec2 b = ToScreen(rect.max());
  const Vec2 low = glm::min(a, b);
  return {low, glm::max(a, b) - low};
}

}  // namespace gloam
