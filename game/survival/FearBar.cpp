/*
 * Moves the fear level by the flashlight's charge each frame, then fits the breathing sound and
 * the bar to the result. The level is class-wide, so AddFear can raise it from anywhere. When it
 * fills, AddFear goes through the live meter to FearEvent within the same call, and the answer
 * decides how far the level falls back.
 */
#include "game/survival/FearBar.h"

#include <algorithm>
#include <string>

#include "game/LiveInstance.h"
#include "game/flow/Player.h"
#include "game/survival/BatteryBar.h"
#include "game/survival/FearEvent.h"

namespace gloam::game {

Ref<FearBar> FearBar::instance;
float FearBar::ammount = 0;

GLOAM_DESCRIBE(FearBar, Component) {
  r.ClassWide("instance", &FearBar::instance);
  r.ClassWide("ammount", &FearBar::ammount);
  r.Field("pillCount", &FearBar::pillCount);
  r.Field("imageTransform", &FearBar::imageTransform);
  r.Field("pillNum", &FearBar::pillNum);
  r.Field("breatheAudio", &FearBar::breatheAudio);
  r.Field("itemPickUp", &FearBar::itemPickUp);
  r.ClassOperation("AddFear", &FearBar::AddFear);
  r.Operation("DoFearEvent", &FearBar::DoFearEvent);
  r.Operation("UsePill", &FearBar::UsePill);
  r.ClassOperation("PickUpPill", &FearBar::PickUpPill);
}

namespace {
constexpr float kDarkFearPerSecond = 0.025f;
constexpr float kWeakLightFearPerSecond = 0.006f;
constexpr float kWeakLight = 0.3f;  // charges below this count as weak
// Calming from 1 to 0 at this rate takes 2000 s.
constexpr float kCalmPerSecond = 0.0005f;
constexpr float kAfterHaunting = 0.5f;
// In the dark the missing 0.05 refills in 2 s, which is the pause between two tries.
constexpr float kAfterNoHaunting = 0.95f;
constexpr float kBreathing = 0.5f;  // fear above this is heard
constexpr float kPill = 0.3f;
constexpr float kBarSpeed = 9;
}  // namespace

void FearBar::OnFirstFrame() {
  instance = this;
  imageTransform = object().Get<UIRect>();
  ammount = 0;
}

void FearBar::OnFrame() {
  const float dt = world().clock().frameTime;
  FollowTheLight(dt);
  Breathe();
  EaseBar(dt);
}

void FearBar::FollowTheLight(float dt) {
  const float charge = BatteryBar::ammount;
  if (charge <= 0) {
    AddFear(dt * kDarkFearPerSecond);
  } else if (charge < kWeakLight) {
    AddFear(dt * kWeakLightFearPerSecond);
  } else {
    // Sinking cannot fill the meter, so it bypasses AddFear and needs only the floor at 0.
    ammount = std::max(0.0f, ammount - dt * kCalmPerSecond);
  }
}

void FearBar::Breathe() {
  if (!breatheAudio) return;
  if (ammount <= kBreathing) {
    if (breatheAudio->IsPlaying()) breatheAudio->Stop();
    return;
  }
  // Maps fear 0.5 to 1 onto 0 to 1: at 0.75, n is 0.5, the pitch 1.0 and the volume 0.35.
  const float n = (ammount - kBreathing) * 2;
  if (!breatheAudio->IsPlaying()) breatheAudio->Play();
  breatheAudio->pitch = 0.9f + 0.2f * n;
  breatheAudio->volume = 0.2f + 0.3f * n;
}

void FearBar::EaseBar(float dt) {
  if (!imageTransform) return;
  Vec3 scale = imageTransform->transform().LocalScale();
  // At 60 frames a second each frame closes 0.15 of the gap; the clamp stops a frame longer than
  // 1/9 s from overshooting.
  scale.x += (ammount - scale.x) * std::clamp(kBarSpeed * dt, 0.0f, 1.0f);
  imageTransform->transform().SetLocalScale(scale);
}

void FearBar::AddFear(float value) {
  ammount += value;
  if (ammount < 1) return;
  ammount = 1;
  // Without a live meter the level stays at 1, and the next rise asks again.
  if (FearBar* bar = LiveInstance(instance, "FearBar.AddFear", "fear meter")) bar->DoFearEvent();
}

void FearBar::DoFearEvent() {
  // Without a fear event in the scene nothing can be sent: fear waits below full and retries.
  FearEvent* fear = LiveInstance(FearEvent::instance, "FearBar.DoFearEvent", "fear event");
  const bool sent = fear && fear->DoEvent();
  // The minimum means a direct call never raises fear: a level of 0.2 stays 0.2.
  ammount = std::min(ammount, sent ? kAfterHaunting : kAfterNoHaunting);
}

void FearBar::UsePill() {
  if (pillNum <= 0) return;
  --pillNum;
  ShowCount();
  Player::PlaySound(itemPickUp);
  ammount = std::max(0.0f, ammount - kPill);
}

void FearBar::PickUpPill() {
  if (FearBar* bar = LiveInstance(instance, "FearBar.PickUpPill", "fear meter")) {
    ++bar->pillNum;
    bar->ShowCount();
  }
}

void FearBar::ShowCount() {
  if (pillCount) pillCount->SetText(std::to_string(pillNum));
}

}  // namespace gloam::game
