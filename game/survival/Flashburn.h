#pragma once
// The burn component on the flashlight's light object. The focus toggle of BatteryBar keeps
// isFocused equal to the bar's focus state. While it is set and the light object is active, the
// beam (a sphere of radius 0.1 swept 40 m along the light's forward axis, seeing only colliders
// on the layer "Haunting", so walls do not stop it) burns the first thing it touches, once per
// frame: a haunting, which also gets the burn effect at the point of contact, or otherwise the
// big monster, which leaves the effect as it was. The effect is this component's own copy of
// the template in burnEffect; while the light object is inactive it keeps its last state.

#include "engine/core.h"

namespace gloam::game {

class Flashburn : public Component {
  GLOAM_CLASS(Flashburn)
 public:
  Ref<SceneObject> burnEffect;  // the template in level data; the copy from the first frame on
  bool isFocused = false;

  static constexpr float kBeamRadius = 0.1f;
  static constexpr float kBeamReach = 40;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowEffect(bool visible);
};

}  // namespace gloam::game
