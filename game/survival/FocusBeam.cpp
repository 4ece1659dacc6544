/*
 * Blends the light on its object between its original look and a focused one. Each frame it reads
 * the focus flag of the Flashburn beside it, moves a 0 to 1 progress value towards that state and
 * writes the blend to the light.
 */
#include "game/survival/FocusBeam.h"

#include <algorithm>

#include "game/survival/Flashburn.h"

namespace gloam::game {

GLOAM_DESCRIBE(FocusBeam, Component) {
  r.Field("focusedConeAngle", &FocusBeam::focusedConeAngle);
  r.Field("focusedIntensity", &FocusBeam::focusedIntensity);
  r.Field("focusedColor", &FocusBeam::focusedColor);
  r.Field("easeSeconds", &FocusBeam::easeSeconds);
  r.Field("hum", &FocusBeam::hum);
  r.ReadOnlyProperty("focus", &FocusBeam::Focus);
}

void FocusBeam::OnCreate() {
  if (const Light* light = object().Get<Light>()) {
    // Taken before OnFrame first writes to the light; read later, these would already hold blended
    // values.
    wideConeAngle_ = light->coneAngle;
    wideIntensity_ = light->intensity;
    wideColor_ = light->color;
  } else {
    world().log().Warning(object().Path() + ": FocusBeam needs a Light on its object");
  }
}

void FocusBeam::Hum(bool focused) {
  humming_ = focused;
  if (AudioSource* sound = hum.get()) {
    if (focused) sound->Play();
    else sound->Stop();
  }
}

void FocusBeam::OnFrame() {
  const Flashburn* burn = object().Get<Flashburn>();
  const bool focused = burn && burn->isFocused;
  // Acts on changes only, so the hum is not restarted each frame.
  if (focused != humming_) Hum(focused);
  // With easeSeconds at 0.5, a 1/60 s frame moves 1/30 of the way; at 0 or less the switch takes
  // one frame.
  const float step = easeSeconds > 0 ? world().clock().frameTime / easeSeconds : 1;
  focus_ = std::clamp(focus_ + (focused ? step : -step), 0.0f, 1.0f);
  Light* light = object().Get<Light>();
  if (!light) return;
  // Eased at both ends, so the beam snaps in without a visible jump.
  const float t = focus_ * focus_ * (3 - 2 * focus_);
  light->coneAngle = wideConeAngle_ + (focusedConeAngle - wideConeAngle_) * t;
  light->intensity = wideIntensity_ + (focusedIntensity - wideIntensity_) * t;
  light->color = Lerp(wideColor_, focusedColor, t);
}

}  // namespace gloam::game
