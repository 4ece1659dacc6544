#pragma once
// The flashlight's battery on the head-up display. This part holds the focus mode: a narrow beam
// that the player switches with the flashlight action or a display control, while the
// class-wide permission hasControl allows it. Scripted scenes take the permission away and give
// it back; deaths switch focus off through DeactivateFocus.

#include "engine/anim.h"
#include "engine/core.h"

namespace gloam::game {

class BatteryBar : public Component {
  GLOAM_CLASS(BatteryBar)
 public:
  static Ref<BatteryBar> instance;

  Ref<SceneObject> flashLightIcon;  // shown while focused
  // The light object: carries the Flashburn and an audio source whose clip is the focus click.
  Ref<SceneObject> spotLight;
  Ref<Animator> flashLightAnimator;  // its bool "focus" follows isFocus
  // Class-wide, so it outlives the scene: a new run keeps the last value until the player is
  // handed the flashlight again.
  static bool hasControl;
  bool isFocus = false;

  void OnFirstFrame() override;
  void OnFrame() override;

  // Switches focus on or off while hasControl allows it.
  void OnFocusClick();
  // Switches the live bar's focus off if it is on (through the toggle, so it too needs control).
  static void DeactivateFocus();
};

}  // namespace gloam::game
