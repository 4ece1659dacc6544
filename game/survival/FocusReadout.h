#pragma once
// The display's plain two-state readout of the beam: while the battery bar's beam is wide its
// icon of the wide beam shows and the label says "Wide beam"; while focused, the bar's own focus
// icon shows instead, the label says "Focused beam" and the touch screen's focus button lights
// up (it keeps its own colour while the beam is wide).

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class FocusReadout : public Component {
  GLOAM_CLASS(FocusReadout)
 public:
  Ref<SceneObject> wideIcon;
  Ref<Text> label;
  Ref<UIImage> button;
  Color buttonFocusedColor{1, 1, 0.95f, 0.9f};

  void OnCreate() override;
  void OnFrame() override;

 private:
  Color buttonWideColor_{1, 1, 1, 1};
};

}  // namespace gloam::game
