#pragma once
// What a pointer press or release tells the components of the element it concerns.

#include "engine/core/math.h"

#include <cstdint>

namespace gloam {

class Camera;
class SceneObject;

struct PointerEvent {
  static constexpr std::int64_t kMouse = -1;

  Vec2 position{0, 0};                // screen pixels, origin bottom left
  std::int64_t pointerId = kMouse;    // the touch's id, or kMouse for the mouse
  Vec2 pressPosition{0, 0};           // where the press began
  const Camera* pressEventCamera = nullptr;  // null: canvases are screen overlays
  SceneObject* pointerPress = nullptr;       // the element that took the press
  // The topmost element under the pointer now (at a release it may be another one, or none).
  SceneObject* pointerCurrentRaycast = nullptr;
};

}  // namespace gloam
