#pragma once
// A scripted event that frightens the player: playing it adds fearAdd to the fear meter, which
// may fill it and send a haunting at once. targetState is kept with the level data and read by
// nothing.

#include "game/scripting/RetriggerableEvent.h"

namespace gloam::game {

class FearAddEvent : public RetriggerableEvent {
  GLOAM_CLASS(FearAddEvent)
 public:
  float fearAdd = 0;  // on the meter's scale of 0 to 1
  bool targetState = true;

  void PlayEvent() { RunPlayStep(); }

 protected:
  void Play() override;
};

}  // namespace gloam::game
