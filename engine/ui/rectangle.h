#pragma once
// Rectangles of the user interface, and where a rectangle sits on the screen.

#include "engine/core/math.h"

namespace gloam {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rectangle {
  Vec2 min{0, 0};
  Vec2 size{0, 0};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // The lower edges belong to the rectangle, the upper edges do not, so rectangles that tile a
  // row share no point.
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y &&
           point.y < min.y + size.y;
  }
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

// An element's rectangle in its local coordinates (origin at its pivot, in canvas units before
// its own scale), and the mapping of those coordinates onto screen pixels (origin bottom left):
// screen = origin + scale * local. User-interface elements do not rotate, so the mapping keeps
// axes parallel.
struct RectPlacement {
  Rectangle rect;
  Vec2 origin{0, 0};
  Vec2 scale{1, 1};

  Vec2 ToScreen(Vec2 local) const { return origin + scale * local; }
  // False when the mapping is flat on an axis (a scale of 0): no screen point lies on it then.
  bool ToLocal(Vec2 screen, Vec2& local) const;
  // The rectangle in screen pixels; a negative scale mirrors it, the result stays ordered.
  Rectangle ScreenRectangle() const;
};

}  // namespace gloam
