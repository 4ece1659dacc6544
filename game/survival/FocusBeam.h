#pragma once
// How the focused beam looks and sounds: on the flashlight's light object, beside its Flashburn,
// it eases the light from its own (wide) cone, intensity and colour to the narrow, brighter,
// whiter focused ones while Flashburn.isFocused is set, and back when it is cleared, in
// easeSeconds of game time; a faint hum loops while focused.

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/render.h"

namespace gloam::game {

class FocusBeam : public Component {
  GLOAM_CLASS(FocusBeam)
 public:
  float focusedConeAngle = 22;  // degrees, full cone
  float focusedIntensity = 16;
  Color focusedColor{0.94f, 0.97f, 1, 1};
  float easeSeconds = 0.12f;
  Ref<AudioSource> hum;  // loops while focused

  void OnCreate() override;
  void OnFrame() override;

  // How far the light has gone towards the focused look, 0 (wide) to 1 (focused).
  float Focus() const { return focus_; }

 private:
  void Hum(bool focused);

  float wideConeAngle_ = 0;
  float wideIntensity_ = 0;
  Color wideColor_{1, 1, 1, 1};
  float focus_ = 0;
  bool humming_ = false;
};

}  // namespace gloam::game
