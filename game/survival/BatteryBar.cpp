/*
 * Runs the flashlight's battery and its focus toggle. Each frame the toggle is read, the charge
 * drains, and the new charge goes to the animator and the bar's width, while the icon follows on a
 * slower tick. Crossing zero in either direction switches the light object and starts a fade of
 * the view. Focus changes pass through OnFocusClick, which hands the state on to the objects that
 * act on it.
 */
#include "game/survival/BatteryBar.h"

#include <cmath>
#include <string>

#include "engine/render.h"
#include "engine/tween.h"
#include "game/LiveInstance.h"
#include "game/flow/Player.h"
#include "game/input/GameInput.h"
#include "game/survival/Flashburn.h"

namespace gloam::game {

Ref<BatteryBar> BatteryBar::instance;
bool BatteryBar::hasControl = false;
float BatteryBar::ammount = 1;

GLOAM_DESCRIBE(BatteryBar, Component) {
  r.ClassWide("instance", &BatteryBar::instance);
  r.Field("flashLightIcon", &BatteryBar::flashLightIcon);
  r.Field("spotLight", &BatteryBar::spotLight);
  r.Field("flashLightAnimator", &BatteryBar::flashLightAnimator);
  r.Field("batteryCount", &BatteryBar::batteryCount);
  r.Field("batteryIcon", &BatteryBar::batteryIcon);
  r.Field("batteryImages", &BatteryBar::batteryImages);
  r.ClassWide("hasControl", &BatteryBar::hasControl);
  r.ClassWide("ammount", &BatteryBar::ammount);
  r.Field("imageTransform", &BatteryBar::imageTransform);
  r.Field("batteryNum", &BatteryBar::batteryNum);
  r.Field("isOff", &BatteryBar::isOff);
  r.Field("batteryTick", &BatteryBar::batteryTick);
  r.Field("batteryState", &BatteryBar::batteryState);
  r.Field("isFocus", &BatteryBar::isFocus);
  r.Field("itemPickUp", &BatteryBar::itemPickUp);
  r.Operation("OnFocusClick", &BatteryBar::OnFocusClick);
  r.ClassOperation("DeactivateFocus", &BatteryBar::DeactivateFocus);
  r.Operation("UseBattery", &BatteryBar::UseBattery);
  r.ClassOperation("PickUpBattery", &BatteryBar::PickUpBattery);
}

namespace {
// A full battery lasts 1 / 0.005 = 200 s unfocused, and about 67 s with focus held throughout.
constexpr float kDrainPerSecond = 0.005f;
constexpr float kFocusDrainFactor = 3;
constexpr float kIconInterval = 1;  // seconds between icon updates
constexpr float kFadeSeconds = 4;
const Color kDarkGrey{30 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1};
const Color kBlack{0, 0, 0, 1};
}  // namespace

void BatteryBar::OnFirstFrame() {
  instance = this;
  imageTransform = object().Get<UIRect>();
  // The charge is class-wide, so without this reset a new bar would start with what the last one
  // left.
  ammount = 1;
}

void BatteryBar::OnFrame() {
  // The toggle comes first so that the rest of the bar's frame sees this frame's focus state.
  if (GameInput::Flashlight()) OnFocusClick();
  Drain();
  if (flashLightAnimator) flashLightAnimator->SetFloat("battery", ammount);
  if (imageTransform) {
    Vec3 scale = imageTransform->transform().LocalScale();
    scale.x = ammount;
    imageTransform->transform().SetLocalScale(scale);
  }
}

// The sign of the charge is compared with isOff, so the light is put out or relit once per
// crossing and the fade is not restarted each frame. While the charge is 0 the early return also
// holds the icon tick, which keeps the empty sprite in place.
void BatteryBar::Drain() {
  const float dt = world().clock().frameTime;
  ammount -= dt * kDrainPerSecond * (isFocus ? kFocusDrainFactor : 1);
  if (ammount <= 0) {
    ammount = 0;
    if (!isOff) PutLightOut();
    return;
  }
  if (isOff) Relight();
  batteryTick += dt;
  if (batteryTick > kIconInterval) {
    // Subtracting keeps the remainder, so the rhythm does not drift: a tick of 1.02 s carries 0.02
    // s over.
    batteryTick -= kIconInterval;
    UpdateIcon();
  }
}

void BatteryBar::PutLightOut() {
  if (isFocus) OnFocusClick();  // refused without control: the beam stays focused, and dark
  ShowIcon(0);
  isOff = true;
  if (spotLight) spotLight->Activate(false);
  FadeViewTo(kDarkGrey);
}

void BatteryBar::Relight() {
  isOff = false;
  if (spotLight) spotLight->Activate(true);
  FadeViewTo(kBlack);
}

void BatteryBar::UpdateIcon() {
  // A charge of 0.7 gives floor(2.1) + 1 = 3, 0.5 gives 2, and 0.2 gives 1, which blinks instead.
  const int step = static_cast<int>(std::floor(3 * ammount)) + 1;
  if (step != 1) {
    ShowIcon(step);
    return;
  }
  // Below a third the icon blinks between empty and low, carrying on from the last phase.
  batteryState = batteryState == 0 ? 1 : 0;
  // The field starts at 3, so the first low update shows 0, the next 1, then 0 again.
  ShowIcon(batteryState);
}

// Expects an index of 0 or more; one past the end of the list logs a warning and leaves the
// current sprite.
void BatteryBar::ShowIcon(int index) {
  if (!batteryIcon) return;
  if (index >= static_cast<int>(batteryImages.size())) {
    world().log().Warning(object().Path() + ": BatteryBar.batteryImages has no sprite " +
                       std::to_string(index));
    return;
  }
  batteryIcon->SetSprite(batteryImages[static_cast<std::size_t>(index)]);
}

void BatteryBar::FadeViewTo(const Color& color) {
  RenderSettings& look = RenderSettings::Of(world());
  Camera* camera = Camera::Viewer();
  if (!camera) {
    look.ambient = color;
    return;
  }
  Ref<Camera> target = camera;
  world()
      .Get<TweenSystem>()
      .ColorTo([target] { return target->backgroundColor; },
               [target](Color c) { target->backgroundColor = c; }, color, kFadeSeconds)
      .SetTarget(camera)
      .OnUpdate([&look, color] { look.ambient = color; });
}

void BatteryBar::OnFocusClick() {
  // The gate blocks switching off as well as on.
  if (!hasControl) return;
  isFocus = !isFocus;
  if (Animator* animator = flashLightAnimator.get()) animator->SetBool("focus", isFocus);
  SceneObject* light = spotLight.get();
  // Flashburn burns by its own flag, so the beam would ignore the toggle without this copy.
  if (Flashburn* burn = light ? light->Get<Flashburn>() : nullptr) burn->isFocused = isFocus;
  if (SceneObject* icon = flashLightIcon.get()) icon->Activate(isFocus);
  if (AudioSource* click = light ? light->Get<AudioSource>() : nullptr) click->Play();
}

void BatteryBar::DeactivateFocus() {
  // The isFocus test matters because the call is a toggle: on an unfocused bar it would switch
  // focus on.
  if (BatteryBar* bar = instance.get(); bar && bar->isFocus) bar->OnFocusClick();
}

void BatteryBar::UseBattery() {
  if (batteryNum <= 0) return;
  --batteryNum;
  ShowCount();
  Player::PlaySound(itemPickUp);
  // A light that was out comes back in the bar's next frame; the icon at its next update.
  ammount = 1;
}

void BatteryBar::PickUpBattery() {
  if (BatteryBar* bar = LiveInstance(instance, "BatteryBar.PickUpBattery", "battery bar")) {
    ++bar->batteryNum;
    bar->ShowCount();
  }
}

// Nothing polls batteryNum, so code that changes it has to call this.
void BatteryBar::ShowCount() {
  if (batteryCount) batteryCount->SetText(std::to_string(batteryNum));
}

}  // namespace gloam::game
