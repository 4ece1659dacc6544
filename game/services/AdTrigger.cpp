/*
 * Schedules an ad request on each activation and drops it when no broadcaster is ready. The null
 * action means nothing is called when the ad completes.
 */
#include "game/services/AdTrigger.h"

#include "game/services/AdManager.h"

namespace gloam::game {

GLOAM_DESCRIBE(AdTrigger, Component) {
  r.Field("delay", &AdTrigger::delay);
  r.Operation("ShowAd", &AdTrigger::ShowAd);
}

void AdTrigger::OnActivate() { Schedule("ShowAd", delay); }

void AdTrigger::ShowAd() {
  if (AdManager::ReadyForOperations && AdManager::Broadcaster) AdManager::Broadcaster->ShowAd(nullptr);
}

}  // namespace gloam::game
