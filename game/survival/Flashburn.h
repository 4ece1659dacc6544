#pragma once
// The burn component on the flashlight's light object. The focus toggle of BatteryBar keeps
// isFocused equal to the bar's focus state; the focused beam burns hauntings while it is set.

#include "engine/core.h"

namespace gloam::game {

class Flashburn : public Component {
  GLOAM_CLASS(Flashburn)
 public:
  bool isFocused = false;
};

}  // namespace gloam::game
