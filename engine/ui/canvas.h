#pragma once
// A screen-overlay canvas: the root of a user-interface tree, drawn over the 3-D view.
//
// Its rectangle covers the whole screen. Lengths inside it are canvas units; the scale factor
// turns them into pixels:
//   - "fitScreen" (the default): the layout is made for designSize and
//     scaled with the screen. heightWeight blends, on a logarithmic scale, between
//     following the width (0) and following the height (1):
//       factor = 2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), match)
//     so at 0.5 a screen twice as wide and equally high gets the factor √2.
//   - "shortSide": the layout is made for designSize and scaled by the screen's shorter side
//     against the design's shorter side, whichever way the screen is turned:
//       factor = min(screen.w, screen.h) / min(ref.w, ref.h)
//     so text keeps one size against the short side and a portrait screen gets a tall canvas
//     as wide as the design is high (a 1280x720 design on a 1080x2400 screen: 720 x 1600).
//   - "fixed": the factor is scaleFactor whatever the screen.
// Canvases draw in increasing drawOrder (equal ones in the order they were created), each over
// the earlier ones. A canvas inside another canvas's tree adds nothing: its objects belong to
// the outer one.

#include "engine/core.h"
#include "engine/ui/rectangle.h"

#include <utility>

namespace gloam {

enum class CanvasScaling { Fixed, FitScreen, ShortSide };

template <>
struct EnumNames<CanvasScaling> {
  static constexpr std::pair<CanvasScaling, const char*> values[] = {
      {CanvasScaling::Fixed, "fixed"},
      {CanvasScaling::FitScreen, "fitScreen"},
      {CanvasScaling::ShortSide, "shortSide"},
  };
};

class Canvas : public Component {
  GLOAM_CLASS(Canvas)
 public:
  CanvasScaling scaling = CanvasScaling::FitScreen;
  Vec2 designSize{800, 600};
  float heightWeight = 0;
  float scaleFactor = 1;
  int drawOrder = 0;

  // Pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  // The canvas rectangle (the screen in canvas units, centred on the pivot at its middle) and
  // its mapping onto the screen.
  RectPlacement Placement() const;
  // Not inside another canvas's tree.
  bool IsRootCanvas() const;

  void OnCreate() override;
};

}  // namespace gloam
