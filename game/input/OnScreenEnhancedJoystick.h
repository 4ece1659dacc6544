#pragma once
// The on-screen movement stick. Pressing its handle starts a drag; while pressed, the last touch
// inside `joystickRegion` moves the handle by its displacement from the press, up to
// `movementRange`, and the displacement over the range is written into the virtual gamepad's left
// stick, which reaches the "Move" action. Releasing returns the handle and writes (0, 0).

#include "engine/core.h"
#include "engine/ui.h"

#include <optional>
#include <string>

namespace gloam::game {

class OnScreenEnhancedJoystick : public Component {
  GLOAM_CLASS(OnScreenEnhancedJoystick)
 public:
  // Settings
  float sensitivity = 1;  // kept with the level data; nothing reads it
  float movementRange = 20;
  Ref<UIRect> joystickRegion;

  std::string controlPathInternal() const { return m_ControlPath; }
  void SetControlPathInternal(std::string path) { m_ControlPath = std::move(path); }

  void OnCreate() override;
  void OnFrame() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

 private:
  bool IsTouchWithinArea(Vec2 touchPosition) const;
  // The parent rectangle's local coordinates of a screen point; nullopt without a parent one.
  std::optional<Vec2> ToParentLocal(Vec2 screenPoint, const Camera* camera) const;
  void SendValueToControl(Vec2 value);

  std::string m_ControlPath;
  Vec2 joystickTouchPosition{0, 0};
  Ref<UIRect> rectTransform;
  Vec2 initialPosition{0, 0};
  Vec2 downPosition{0, 0};
  bool pointerPressing = false;
  const Camera* eventCamera = nullptr;

};

}  // namespace gloam::game
