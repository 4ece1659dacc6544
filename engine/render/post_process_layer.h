#pragma once
// The camera's post-processing: while this component is enabled on the main camera's object,
// the frame goes through one pass of exposure and filmic tone mapping, a desaturating grade,
// a vignette and animated film grain before the user interface is drawn over it. Disabled (or
// absent), the frame is shown as rendered, clamped to the display's range.

#include "engine/core.h"

namespace gloam {

class PostProcessLayer : public Component {
  GLOAM_CLASS(PostProcessLayer)
 public:
  bool toneMapping = true;   // filmic curve; off leaves the colours clamped
  float exposure = 1.0f;     // multiplies the scene before the curve
  float saturation = 0.85f;  // 1 keeps the colours, 0 is grey
  float vignette = 0.45f;    // darkening of the corners, 0 for none
  float vignetteSmoothness = 0.5f;
  float grain = 0.06f;       // strength of the film grain, 0 for none
};

}  // namespace gloam
