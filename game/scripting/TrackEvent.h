#pragma once
// A scripted event with no effect of its own: it marks its finishing requirements when it plays,
// which is how a level notes that the player reached a place or tapped a thing. Its trackString
// goes to the tracking hook of SaveManager.

#include <string>

#include "game/scripting/RetriggerableEvent.h"

namespace gloam::game {

class TrackEvent : public RetriggerableEvent {
  GLOAM_CLASS(TrackEvent)
 public:
  std::string trackString;

  void PlayEvent() { RunPlayStep(); }

 protected:
  void Play() override;
};

}  // namespace gloam::game
