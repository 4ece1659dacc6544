/*
 * Fills in a battery's share of the common pick-up: the live bar supplies the sound, if there is
 * one, and receives the spare.
 */
#include "game/survival/BatteryPickUp.h"

#include "game/LiveInstance.h"
#include "game/survival/BatteryBar.h"

namespace gloam::game {

GLOAM_DESCRIBE(BatteryPickUp, SpinningPickUp) {}

SoundClipPtr BatteryPickUp::PickUpSound() const {
  const BatteryBar* bar = LiveInstance(BatteryBar::instance, "BatteryPickUp.Tap", "battery bar");
  return bar ? bar->itemPickUp : nullptr;
}

void BatteryPickUp::Credit() { BatteryBar::PickUpBattery(); }

}  // namespace gloam::game
