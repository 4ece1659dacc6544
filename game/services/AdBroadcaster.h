#pragma once
// The one broadcaster of interstitial ads, made when the ad service is ready: ShowAd loads the
// placement and shows it as soon as it has loaded, and calls the stored completion action when
// the shown ad completes. It is the ad service's load and show listener; each step and failure
// goes to the debug log, naming the stored placement.

#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"

namespace gloam::game {

class AdBroadcaster : public AdLoadListener,
                      public AdShowListener,
                      public std::enable_shared_from_this<AdBroadcaster> {
 public:
  static constexpr const char* kInterstitialPlacement = "Interstitial_Android";

  void Init();
  void ShowAd(std::function<void()> onComplete);

  void Loaded(const std::string& placementId) override;
  void LoadFailed(const std::string& placementId, ServiceError error,
                  const std::string& message) override;
  void OnShowFailure(const std::string& placementId, ServiceError error,
                     const std::string& message) override;
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string& placementId, AdCompletion completion) override;

  const std::string& Placement() const { return interstitial; }
  bool HasCompletionAction() const { return static_cast<bool>(onComplete); }

 protected:
  std::string interstitial;

 private:
  std::function<void()> onComplete;
};

}  // namespace gloam::game
