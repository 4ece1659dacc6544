/*
 * Runs the click actions on a pointer release, provided press and release both hit this object;
 * sliding off first cancels the click.
 */
#include "engine/ui/button.h"

#include "engine/ui/pointer_event.h"

namespace gloam {

GLOAM_DESCRIBE(Button, Component) {
  r.Field("onClick", &Button::onClick);
  r.Field("interactable", &Button::interactable);
}

void Button::OnPointerUp(PointerEvent& event) {
  if (!interactable || event.pointerPress != &object() ||
      event.pointerCurrentRaycast != &object())
    return;
  Invoke(onClick);
}

}  // namespace gloam
