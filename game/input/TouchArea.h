#pragma once
// Marks the touch look pad: registers its UI rectangle with GameInput when created, and every
// frame has GameInput turn this frame's touches inside it into look input.

#include "engine/core.h"

namespace gloam::game {

class TouchArea : public Component {
  GLOAM_CLASS(TouchArea)
 public:
  void OnCreate() override;
  void OnFrame() override;
  // Whether the user interface's ray cast at the screen point hits this object.
  bool IsPointerOverTouchArea(Vec2 position) const;
};

}  // namespace gloam::game
