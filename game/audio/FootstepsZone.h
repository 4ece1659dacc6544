#pragma once
// A floor zone: the player entering the volume sets floor zone `zoneId`; leaving it sets the
// default floor 0, whatever zone is current by then.

#include "engine/physics.h"

namespace gloam::game {

class FootstepsZone : public Component {
  GLOAM_CLASS(FootstepsZone)
 public:
  int zoneId = 0;

  void OnEnter(Collider& other) override;
  void OnLeave(Collider& other) override;
};

}  // namespace gloam::game
