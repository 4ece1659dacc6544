#pragma once
// A tappable object that fires a scripted event. The event arms it when the player walks into
// the event's volume (EnableTap, which waits for every listed requirement) and disarms it on the
// way out; while armed, a tap sends "TriggerEvent" to eventTarget. A tap leaves the target armed,
// so the receiving event's own guard decides whether a second tap fires it again.

#include <string>
#include <vector>

#include "engine/core.h"
#include "game/scripting/ITap.h"

namespace gloam::game {

class EventTargetTap : public Component, public ITap {
  GLOAM_CLASS(EventTargetTap)
 public:
  bool isEnabled = false;
  Ref<SceneObject> eventTarget;
  Ref<SceneObject> tapIcon;  // optional hint shown while armed
  std::vector<std::string> requirements;

  void EnableTap();
  void DisableTap();
  void Tap() override;

 private:
  void ShowIcon(bool visible);
};

}  // namespace gloam::game
