#include "game/services/AdBroadcaster.h"

namespace gloam::game {

namespace {

// The broadcaster outlives scenes; it reaches the running World when it has something to say.
World& Running() { return World::Current(); }

AdService& Ads() { return Running().Get<ServicesSystem>().Ads(); }

}  // namespace

void AdBroadcaster::Init() { interstitial = kInterstitialPlacement; }

void AdBroadcaster::ShowAd(std::function<void()> action) {
  onComplete = std::move(action);
  Running().log().Line("Loading Ad...");
  Ads().Load(interstitial, weak_from_this());
}

void AdBroadcaster::Loaded(const std::string&) {
  Running().log().Line("Showing ad...");
  Ads().Show(interstitial, weak_from_this());
}

void AdBroadcaster::LoadFailed(const std::string&, ServiceError error, const std::string& message) {
  Running().log().Line("Error loading Ad Unit: " + interstitial + " - " + ErrorName(error) + " - " +
                       message);
}

void AdBroadcaster::OnShowFailure(const std::string&, ServiceError error, const std::string& message) {
  Running().log().Line("Error showing Ad Unit " + interstitial + ": " + ErrorName(error) + " - " +
                       message);
}

void AdBroadcaster::OnShowComplete(const std::string&, AdCompletion) {
  if (!onComplete) return;
  // Cleared before the call, so an action that asks for another ad keeps the new one.
  const std::function<void()> action = std::move(onComplete);
  onComplete = nullptr;
  action();
}

}  // namespace gloam::game
