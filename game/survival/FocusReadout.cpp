/*
 * Polls the battery bar's isFocus each frame and pushes it to the icon, label and button, keeping
 * no focus state of its own. A missing bar reads as wide.
 */
#include "game/survival/FocusReadout.h"

#include "game/survival/BatteryBar.h"

namespace gloam::game {

GLOAM_DESCRIBE(FocusReadout, Component) {
  r.Field("wideIcon", &FocusReadout::wideIcon);
  r.Field("label", &FocusReadout::label);
  r.Field("button", &FocusReadout::button);
  r.Field("buttonFocusedColor", &FocusReadout::buttonFocusedColor);
}

void FocusReadout::OnCreate() {
  // Has to be read before OnFrame first writes image->color, or the button's own colour is lost.
  if (const UIImage* image = button.get()) buttonWideColor_ = image->color;
}

void FocusReadout::OnFrame() {
  const BatteryBar* bar = BatteryBar::instance.get();
  const bool focused = bar && bar->isFocus;
  if (SceneObject* icon = wideIcon.get()) icon->Activate(!focused);
  if (Text* text = label.get()) text->SetText(focused ? "Focused beam" : "Wide beam");
  if (UIImage* image = button.get()) image->color = focused ? buttonFocusedColor : buttonWideColor_;
}

}  // namespace gloam::game
