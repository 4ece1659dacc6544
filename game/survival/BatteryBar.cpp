/*
 * Switches the flashlight's focus mode and keeps the animator, burn component, icon and click
 * sound in step with it. Input, display control and DeactivateFocus share the one toggle, so the
 * permission check and the updates sit in a single place.
 */
#include "game/survival/BatteryBar.h"

#include "engine/audio.h"
#include "game/input/GameInput.h"
#include "game/survival/Flashburn.h"

namespace gloam::game {

Ref<BatteryBar> BatteryBar::instance;
bool BatteryBar::hasControl = false;

GLOAM_DESCRIBE(BatteryBar, Component) {
  r.ClassWide("instance", &BatteryBar::instance);
  r.Field("flashLightIcon", &BatteryBar::flashLightIcon);
  r.Field("spotLight", &BatteryBar::spotLight);
  r.Field("flashLightAnimator", &BatteryBar::flashLightAnimator);
  r.ClassWide("hasControl", &BatteryBar::hasControl);
  r.Field("isFocus", &BatteryBar::isFocus);
  r.Operation("OnFocusClick", &BatteryBar::OnFocusClick);
  r.ClassOperation("DeactivateFocus", &BatteryBar::DeactivateFocus);
}

void BatteryBar::OnFirstFrame() { instance = this; }

void BatteryBar::OnFrame() {
  // The toggle comes first so that the rest of the bar's frame sees this frame's focus state.
  if (GameInput::Flashlight()) OnFocusClick();
}

void BatteryBar::OnFocusClick() {
  // Without permission nothing changes, not even the sound, so isFocus and the parts that mirror
  // it stay in agreement.
  if (!hasControl) return;
  isFocus = !isFocus;
  if (Animator* animator = flashLightAnimator.get()) animator->SetBool("focus", isFocus);
  // Each part is looked up on its own, so a missing light, icon or animator does not stop the
  // others from being updated.
  SceneObject* light = spotLight.get();
  if (Flashburn* burn = light ? light->GetComponent<Flashburn>() : nullptr)
    burn->isFocused = isFocus;
  if (SceneObject* icon = flashLightIcon.get()) icon->SetActive(isFocus);
  if (AudioSource* click = light ? light->GetComponent<AudioSource>() : nullptr) click->Play();
}

void BatteryBar::DeactivateFocus() {
  // Call this while hasControl is still true; once it is false the toggle returns early and focus
  // stays on.
  if (BatteryBar* bar = instance.get(); bar && bar->isFocus) bar->OnFocusClick();
}

}  // namespace gloam::game
