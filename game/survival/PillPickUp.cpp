/*
 * Fills in the pick-up chain's two hooks from FearBar; when no bar is found, PickUpSound hands Tap
 * a null clip.
 */
#include "game/survival/PillPickUp.h"

#include "game/LiveInstance.h"
#include "game/survival/FearBar.h"

namespace gloam::game {

GLOAM_DESCRIBE(PillPickUp, SpinningPickUp) {}

SoundClipPtr PillPickUp::PickUpSound() const {
  const FearBar* bar = LiveInstance(FearBar::instance, "PillPickUp.Tap", "fear meter");
  return bar ? bar->itemPickUp : nullptr;
}

void PillPickUp::Credit() { FearBar::PickUpPill(); }

}  // namespace gloam::game
