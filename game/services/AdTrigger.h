#pragma once
// Asks for an interstitial `delay` seconds of game time after its object becomes active (each
// activation asks once more). An ask while the ad service is not ready shows nothing and is not
// repeated.

#include "engine/core.h"

namespace gloam::game {

class AdTrigger : public Component {
  GLOAM_CLASS(AdTrigger)
 public:
  float delay = 0;

  void OnActivate() override;
  void ShowAd();
};

}  // namespace gloam::game
