#pragma once
// A button: a click (a press and a release on this same element) runs its end actions while it
// is interactable. It needs a graphic that takes pointer input on its object, usually an Image.

#include "engine/core.h"

namespace gloam {

class Button : public Component {
  GLOAM_CLASS(Button)
 public:
  EndActions onClick;
  bool interactable = true;

  void OnPointerUp(PointerEvent& event) override;
};

}  // namespace gloam
