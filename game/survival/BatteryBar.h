#pragma once
// The flashlight's battery on the head-up display. It owns the charge (ammount, 1 full, 0 empty),
// which drains by 0.005 a second, three times as fast while focused; an empty battery puts the
// light out and fades the view to grey, a fresh battery (UseBattery) relights it and fades back
// to black. The bar's own rectangle shrinks with the charge, an icon shows it in three steps and
// blinks once a second below a third, and a text counts the spare batteries.
//
// It also holds the focus mode: a narrow beam that the player switches with the flashlight
// action or a display control, while the class-wide permission hasControl allows it. Scripted
// scenes take the permission away and give it back; deaths switch focus off through
// DeactivateFocus.

#include <vector>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class BatteryBar : public Component {
  GLOAM_CLASS(BatteryBar)
 public:
  static Ref<BatteryBar> instance;

  Ref<SceneObject> flashLightIcon;  // shown while focused
  // The light object, out while the battery is empty. It carries the Flashburn and an audio
  // source whose clip is the focus click.
  Ref<SceneObject> spotLight;
  // The flashlight's animator: its bool "focus" follows isFocus, its float "battery" the charge.
  Ref<Animator> flashLightAnimator;
  Ref<Text> batteryCount;  // the spare batteries
  Ref<UIImage> batteryIcon;
  // 0 empty (and the dark phase of the blink), 1 low, 2 middle, 3 high; 4 shows only if an icon
  // update meets a charge of exactly 1.
  std::vector<Sprite> batteryImages;
  // Class-wide, so it outlives the scene: a new run keeps the last value until the player is
  // handed the flashlight again.
  static bool hasControl;
  static float ammount;  // the charge of the battery in the flashlight
  // Run time.
  Ref<UIRect> imageTransform;  // the bar's own rectangle, scaled in x by the charge
  int batteryNum = 0;          // spare batteries held
  bool isOff = false;          // the light is out because the charge reached 0
  float batteryTick = 0;       // seconds towards the next icon update
  int batteryState = 3;        // phase of the low-charge blink, 0 or 1 once it has run
  bool isFocus = false;
  SoundClipPtr itemPickUp;  // played when a battery is picked up or used

  void OnFirstFrame() override;
  void OnFrame() override;

  // Switches focus on or off while hasControl allows it.
  void OnFocusClick();
  // Switches the live bar's focus off if it is on (through the toggle, so it too needs control).
  static void DeactivateFocus();

  // Puts a spare battery in, whatever charge is left; nothing without one.
  void UseBattery();
  // One more spare battery for the live bar.
  static void PickUpBattery();

 private:
  void Drain();
  void PutLightOut();
  void Relight();
  void UpdateIcon();
  void ShowIcon(int index);
  void ShowCount();
  // Fades the main camera's background to `color`, setting the ambient light to it on the way.
  void FadeViewTo(const Color& color);
};

}  // namespace gloam::game
