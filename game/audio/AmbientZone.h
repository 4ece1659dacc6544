#pragma once
// A trigger volume under the AmbientManager: the player entering it starts zone `zoneId`.
// Leaving it does nothing; the next zone entered takes over.

#include "engine/physics.h"

namespace gloam::game {

class AmbientManager;

class AmbientZone : public Component {
  GLOAM_CLASS(AmbientZone)
 public:
  int zoneId = 0;
  Ref<AmbientManager> manager;  // found on the parent object on the first frame

  void OnFirstFrame() override;
  void OnEnter(Collider& other) override;
};

}  // namespace gloam::game
