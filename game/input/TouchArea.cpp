/*
 * Hands the object's UI rectangle to GameInput once, then drives its touchpad update every frame.
 */
#include "game/input/TouchArea.h"

#include "engine/ui.h"
#include "game/input/GameInput.h"

namespace gloam::game {

GLOAM_DESCRIBE(TouchArea, Component) {
  r.Operation("IsPointerOverTouchArea", &TouchArea::IsPointerOverTouchArea);
}

void TouchArea::OnCreate() { GameInput::EnableTouchpad(object().Get<UIRect>()); }

void TouchArea::OnFrame() { GameInput::UpdateTouchpad(); }

// A hit anywhere in the list counts, so another element hit first does not hide this one.
bool TouchArea::IsPointerOverTouchArea(Vec2 position) const {
  for (const UiRaycastResult& hit : world().Get<UiSystem>().RaycastAll(position))
    if (hit.object == &object()) return true;
  return false;
}

}  // namespace gloam::game
