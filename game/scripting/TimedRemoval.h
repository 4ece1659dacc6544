#pragma once
// Removes its object when its delayed call "RemoveObject" comes due. Put on an object that must
// go at a set time whatever happens meanwhile to the component that made it.

#include "engine/core.h"

namespace gloam::game {

class TimedRemoval : public Component {
  GLOAM_CLASS(TimedRemoval)
 public:
  static void RemoveAfter(SceneObject& object, float seconds);
  void RemoveObject();
};

}  // namespace gloam::game
