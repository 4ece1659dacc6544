#pragma once
// The game scene's end screen: when the level activates it, it writes how long the run took and
// how many of the 10 notes were found. The screen that did so last is the class-wide `shown`.

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class EndScreenController : public Component {
  GLOAM_CLASS(EndScreenController)
 public:
  static Ref<EndScreenController> shown;
  Ref<Text> timeTook;
  Ref<Text> noteTook;

  static constexpr int kNotesInGame = 10;

  void OnFirstFrame() override;
};

}  // namespace gloam::game
