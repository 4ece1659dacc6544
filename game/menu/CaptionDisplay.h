#pragma once
// Captions of the sounds that carry meaning (a source's `caption`), shown at the bottom of the
// screen while they play, when the player has asked for captions; one line a sound, in the
// player's caption size, on a dark band unless the player turned it off.

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class CaptionDisplay : public Component {
  GLOAM_CLASS(CaptionDisplay)
 public:
  Ref<Text> text;          // where the lines go
  Ref<UIImage> background;  // the band behind them
  float fontSize = 24;      // at caption size 1

  void OnLateFrame() override;
};

}  // namespace gloam::game
