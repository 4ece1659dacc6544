#pragma once
// A scripted event with no effect of its own: it marks its finishing requirements when it plays,
// which is how a level notes that the player reached a place or tapped a thing. Its trackString
// goes to the tracking hook of SaveManager.

#include <string>

#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class TrackEvent : public ScriptedEvent {
  GLOAM_CLASS(TrackEvent)
 public:
  bool retrigger = false;
  std::string trackString;

  void PlayEvent() { RunPlayStep(); }

 protected:
  bool Retriggers() const override { return retrigger; }
  void Play() override;
};

}  // namespace gloam::game
