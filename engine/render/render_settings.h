#pragma once
// Scene-wide look: the ambient light and linear fog. A scene sets them with a top-level "render"
// section, and a scene without one gets the defaults:
//   "render": { "ambient": [0.02, 0.02, 0.03],
//               "fog": { "color": [0.01, 0.01, 0.015], "start": 2, "end": 14 } }
// "fog" may also be false (no fog); a fog object may say "enabled": false. Every key is
// optional; an unknown key is an error. Game code changes them at run time (fog events tween
// the colour and distances) through RenderSettings::Current().

#include "engine/core/math.h"

namespace gloam {

class World;

struct FogSettings {
  bool enabled = false;
  Color color{0, 0, 0, 1};
  float start = 0;   // metres from the camera where fog begins
  float end = 300;   // where it hides everything
};

struct RenderSettings {
  Color ambient{0.2f, 0.2f, 0.2f, 1};
  FogSettings fog;
  // The player's display brightness: the drawn colour c becomes c^(1 / brightness), lifting the
  // dark without washing out the light. Not part of a scene's look: the RenderSystem keeps it
  // across scene loads (SetBrightness) and hands it to each frame.
  float brightness = 1;

  // The settings of the running World's renderer.
  static RenderSettings& Current();
  static RenderSettings& Of(World& world);
};

}  // namespace gloam
