#pragma once
// Keeps its object inside the player's capsule, late in every frame after the animators and the
// view have moved it: a flashlight held out before the chest, or the camera itself, would
// otherwise pass through a wall the player presses against, and a light behind the wall's face
// lights nothing the player sees (a camera's near plane inside it shows the void).
//
// A point further from the capsule's (upright) axis than its radius less `margin` is pulled
// straight in towards the axis; its height is left alone, so the view may still sink with a
// fall. The object keeps its rotation, so a beam still points where it pointed. On a camera the
// whole near plane is kept inside: its corners lie further out than the eye itself.

#include "engine/core.h"

namespace gloam {
class CharacterMover;
}

namespace gloam::game {

class KeepInsideBody : public Component {
  GLOAM_CLASS(KeepInsideBody)
 public:
  Ref<CharacterMover> body;
  float margin = 0.03f;  // metres

  void OnLateFrame() override;

 private:
  // How far round its position the object reaches: the near plane's corners for a camera.
  float Reach() const;
};

}  // namespace gloam::game
