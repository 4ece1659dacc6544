#pragma once
// The sound of fear under the player's breathing (FearBar): a heartbeat that comes in from a
// quarter of full fear and beats faster and louder as fear rises, and a low drone that swells
// with the square of fear. Both loop unheard while fear is low; the levels ease so a pill or a
// jump of fear is heard as a swell rather than a step.

#include "engine/audio.h"

namespace gloam::game {

class FearLayer : public Component {
  GLOAM_CLASS(FearLayer)
 public:
  static constexpr float kHeartbeatFrom = 0.25f;  // fear at which the heartbeat is first heard
  static constexpr float kEaseSeconds = 1.5f;

  Ref<AudioSource> heartbeat;  // a looping heartbeat at its calmest rate
  Ref<AudioSource> drone;      // a looping drone
  float heartbeatVolume = 0.7f;
  float droneVolume = 0.5f;

  void OnFrame() override;
  // The levels and the heartbeat's rate for a fear level (0..1), as they are eased towards.
  struct Levels {
    float heartbeat, heartbeatPitch, drone;
  };
  Levels Target(float fear) const;

 private:
  void Follow(AudioSource* source, float volume, float dt);
};

}  // namespace gloam::game
