#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle.
//
// The parent rectangle is that of the nearest ancestor with a UIRect, or the canvas when the
// nearest one is a canvas (an object with a Canvas component and no canvas above it); with
// neither, the whole screen in pixels. Every length is in canvas units, which the canvas maps
// onto pixels by its scale factor.
//
// Layout, all in the parent rectangle's local coordinates:
//   - the anchors are fractions of the parent rectangle: anchorFrom and anchorTo (each from
//     0 to 1) mark two points of it; equal anchors pin the element to one point, different ones
//     stretch it with the parent;
//   - the element's size is the distance between the anchor points plus `size` (so with equal
//     anchors, `size` is the whole size, and with stretched ones what it adds to their span);
//   - its pivot (fractions of its own rectangle, (0, 0) its lower-left corner) sits at the
//     point between the anchors chosen by the pivot, moved by offset and by the x
//     and y of the object's local position (so moving the transform moves the element);
//   - the object's local scale then scales the element and everything inside it about the
//     pivot; rotations do not apply to user-interface elements.
// An object without a UIRect below a canvas takes its parent's rectangle as its own.
//
// The safe area: an element whose parent rectangle is the whole screen (the canvas's, or that of
// a wholeScreen element) lays out in the part of it inside the screen's safe area
// (Screen::safeArea), so controls stay clear of a notch or rounded corners. A wholeScreen element
// (a background) lays out in its whole parent; its children are kept in the safe area again.

#include "engine/core.h"
#include "engine/ui/rectangle.h"

#include <array>

namespace gloam {

class Camera;

class UIRect : public Component {
  GLOAM_CLASS(UIRect)
 public:
  Vec2 anchorFrom{0.5f, 0.5f};
  Vec2 anchorTo{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 size{100, 100};
  bool wholeScreen = false;

  // The rectangle in local coordinates: its lower-left corner is -pivot * size.
  Rectangle Rect() const;
  RectPlacement Placement() const;
  // The corners in screen pixels: lower left, upper left, upper right, lower right.
  std::array<Vec2, 4> WorldCorners() const;

  // Converts a screen point (pixels, origin bottom left) into the rectangle's local coordinates.
  // Canvases are screen overlays, which need no camera: `camera` (the camera of a press, null
  // for an overlay) is accepted for callers that pass the one an event reports. False when the
  // rectangle is flattened to nothing by a zero scale.
  static bool ScreenToLocal(const UIRect& rect, Vec2 screenPoint, const Camera* camera,
                            Vec2& localPoint);
  // Whether the screen point lies inside the rectangle, lower edges in, upper edges out.
  static bool ContainsScreenPoint(const UIRect& rect, Vec2 screenPoint,
                                  const Camera* camera = nullptr);
};

// Where the object's element sits: its own UIRect's placement, the canvas's for a canvas object
// without one, or else its parent's (the screen's for an object outside every canvas).
RectPlacement PlacementOf(const SceneObject& object);

}  // namespace gloam
