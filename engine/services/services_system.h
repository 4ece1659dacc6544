#pragma once
// The platform services of one World: the ad service and the online services core, offline
// ones unless a test puts others in place. Both take their step at the input step of every
// frame, suspended frames included, after the user interface has had its own; their outcomes
// reach the game there, on the main thread.

#include "engine/core/system.h"
#include "engine/services/ad_service.h"
#include "engine/services/online_services.h"

#include <memory>

namespace gloam {

class ServicesSystem final : public System {
 public:
  explicit ServicesSystem(World& world);
  ~ServicesSystem() override;

  AdService& Ads() { return *ads_; }
  OnlineServicesCore& Online() { return *online_; }
  void SetAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
  void SetOnline(std::unique_ptr<OnlineServicesCore> online) { online_ = std::move(online); }

  void Step(FramePhase phase) override;

 private:
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<OnlineServicesCore> online_;
};

}  // namespace gloam
