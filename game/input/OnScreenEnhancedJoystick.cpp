/*
 * Turns a finger on the screen into the value of an on-screen stick control. OnPointerDown records
 * where the press began, OnFrame follows the touch, moves the handle and writes the value, and
 * OnPointerUp puts both back to rest. Press point and touch are compared in the local space of the
 * nearest parent rectangle.
 */
#include "game/input/OnScreenEnhancedJoystick.h"

#include "engine/input.h"
#include "game/settings/Settings.h"

namespace gloam::game {

GLOAM_DESCRIBE(OnScreenEnhancedJoystick, Component) {
  r.Field("sensitivity", &OnScreenEnhancedJoystick::sensitivity);
  r.Field("movementRange", &OnScreenEnhancedJoystick::movementRange);
  r.Field("joystickRegion", &OnScreenEnhancedJoystick::joystickRegion);
  r.Property("m_ControlPath", &OnScreenEnhancedJoystick::controlPathInternal,
             &OnScreenEnhancedJoystick::SetControlPathInternal);
}

namespace {
// The search starts above the object, so the handle's own rectangle, which moves with the finger,
// is never the reference.
UIRect* ParentRect(const SceneObject& object) {
  for (SceneObject* o = object.Parent(); o; o = o->Parent())
    if (auto* rect = o->Get<UIRect>()) return rect;
  return nullptr;
}
}  // namespace

void OnScreenEnhancedJoystick::OnCreate() {
  rectTransform = object().Get<UIRect>();
  world().Get<InputSystem>().EnableTouchTracking(true);
  if (rectTransform) initialPosition = rectTransform->offset;
  // The player's stick size scales the stick's base and, with it, the handle's range on screen.
  if (UIRect* base = ParentRect(object()); base && Settings::stickSize != 1)
    base->transform().SetLocalScale(Vec3(Settings::stickSize));
  downPosition = initialPosition;
  eventCamera = nullptr;  // screen overlays render with no camera of their own
}

bool OnScreenEnhancedJoystick::IsTouchWithinArea(Vec2 touchPosition) const {
  Vec2 local;
  return joystickRegion &&
         UIRect::ScreenToLocal(*joystickRegion, touchPosition, eventCamera, local) &&
         joystickRegion->Rect().Contains(local);
}

std::optional<Vec2> OnScreenEnhancedJoystick::ToParentLocal(Vec2 screenPoint, const Camera* camera) const {
  const UIRect* parent = ParentRect(object());
  Vec2 local;
  if (!parent || !UIRect::ScreenToLocal(*parent, screenPoint, camera, local)) return std::nullopt;
  return local;
}

void OnScreenEnhancedJoystick::SendValueToControl(Vec2 value) {
  // A value or path the input system rejects with ValueError becomes a warning in the log instead
  // of ending the frame.
  try {
    world().Get<InputSystem>().WriteOnScreenControl(m_ControlPath, value);
  } catch (const ValueError& e) {
    world().log().Warning(object().Path() + ": on-screen stick: " + e.what());
  }
}

void OnScreenEnhancedJoystick::OnFrame() {
  const InputSystem& input = world().Get<InputSystem>();
  if (!input.touchscreen()) return;
  const auto touches = input.ActiveTouches();
  if (!touches.empty() && pointerPressing) {
    // If several touches lie in the region the last one wins. If none does, the previous position
    // stays, so a finger that slides out keeps the stick where it was.
    for (const Touch& touch : touches)
      if (IsTouchWithinArea(touch.position)) joystickTouchPosition = touch.position;
  } else {
    joystickTouchPosition = {0, 0};
  }
  // Zero stands for no touch; the squared length is zero only there.
  if (glm::dot(joystickTouchPosition, joystickTouchPosition) <= 0) return;
  const auto q = ToParentLocal(joystickTouchPosition, eventCamera);
  if (!q || !rectTransform) return;
  Vec2 d = *q - downPosition;
  // With a range of 50, a drag of (60, 80) is 100 long and is cut to (30, 40), so the value before
  // the dead zone is (0.6, 0.8).
  if (glm::dot(d, d) > movementRange * movementRange) d = glm::normalize(d) * movementRange;
  rectTransform->offset = initialPosition + d;
  SendValueToControl(Settings::StickWithDeadZone(d / movementRange));
}

void OnScreenEnhancedJoystick::OnPointerDown(PointerEvent& event) {
  pointerPressing = true;
  // Measuring from the press point keeps the handle from jumping to the finger. If the conversion
  // fails, the earlier press point stays.
  if (const auto local = ToParentLocal(event.position, event.pressEventCamera)) downPosition = *local;
}

void OnScreenEnhancedJoystick::OnPointerUp(PointerEvent&) {
  pointerPressing = false;
  downPosition = initialPosition;
  if (rectTransform) rectTransform->offset = initialPosition;
  // OnFrame stops writing once the press ends, so without this the control would keep its last
  // value.
  SendValueToControl({0, 0});
}

}  // namespace gloam::game
