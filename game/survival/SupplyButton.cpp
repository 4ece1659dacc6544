/*
 * Polls the count in BatteryBar or FearBar each frame and redraws the icon from it, so nothing has
 * to tell the button when a spare is gained or used.
 */
#include "game/survival/SupplyButton.h"

#include "game/survival/BatteryBar.h"
#include "game/survival/FearBar.h"

namespace gloam::game {

GLOAM_DESCRIBE(SupplyButton, Component) {
  r.Field("supply", &SupplyButton::supply);
  r.Field("icon", &SupplyButton::icon);
  r.Field("heldSprite", &SupplyButton::heldSprite);
  r.Field("emptySprite", &SupplyButton::emptySprite);
  r.Field("emptyTint", &SupplyButton::emptyTint);
  r.ReadOnlyProperty("held", &SupplyButton::Held);
}

int SupplyButton::Held() const {
  if (supply == Supply::Batteries) return BatteryBar::instance ? BatteryBar::instance->batteryNum : 0;
  return FearBar::instance ? FearBar::instance->pillNum : 0;
}

void SupplyButton::OnFrame() {
  if (!icon) return;
  const bool held = Held() > 0;
  icon->SetSprite(held ? heldSprite : emptySprite);
  // Written in both cases, so the dimming is undone as soon as a spare arrives.
  icon->color = held ? Color{1, 1, 1, 1} : emptyTint;
}

}  // namespace gloam::game
