#pragma once
// Scene-wide look: the ambient light and linear fog. A scene sets them with a top-level "render"
// section, and a scene without one gets the defaults:
//   "render": { "ambient": [0.02, 0.02, 0.03],
//               "fog": { "color": [0.01, 0.01, 0.015], "start": 2, "end": 14 } }
// "fog" may also be false (no fog); a fog object may say "enabled": false. Every key is
// optional; an unknown key is an error. Game code changes them at run time (fog events tween
// the colour and distances) through RenderSettings::Current().
//
// The running World's settings are also the class-wide values RenderSettings::fog (an object
// with enabled, color, start and end) and RenderSettings::ambient, which playtests read and
// write (RenderSettings::fog.start) and state dumps list.

#include "engine/core/math.h"
#include "engine/reflect/class_info.h"

namespace gloam {

class World;

struct FogSettings {
  bool enabled = false;
  Color color{0, 0, 0, 1};
  float start = 0;   // metres from the camera where fog begins
  float end = 300;   // where it hides everything
};

// In the form of a scene's "fog" entry; reading accepts false, or an object with any of the keys.
template <>
struct FieldTraits<FogSettings> {
  static std::string Name() { return "fog"; }
  static Json ToJson(const FogSettings& fog);
  static FogSettings FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(FogSettings);

struct RenderSettings {
  Color ambient{0.2f, 0.2f, 0.2f, 1};
  FogSettings fog;
  // The player's display brightness: the drawn colour c becomes c^(1 / brightness), lifting the
  // dark without washing out the light. Not part of a scene's look: the RenderSystem keeps it
  // across scene loads (SetBrightness) and hands it to each frame.
  float brightness = 1;
  // How many scissored pieces a draw may be cut into by its lights' reach (see SplitByReach); 1
  // draws each whole. Set through RenderSystem::SetDrawPieces, kept like the brightness. Three:
  // more pieces spare few lit pixels in the house, and a draw cut into pieces joins no batch.
  int drawPieces = 3;
  // Whether draws of one mesh with the same material and lights are gathered into one instanced
  // call (see SceneRenderer); off draws each on its own. Set through RenderSystem::SetBatching.
  bool batching = true;

  // The settings of the running World's renderer.
  static RenderSettings& Current();
  static RenderSettings& Of(World& world);

  // The class-wide values: the running World's settings, or the defaults when none runs.
  static FogSettings Fog();
  static void SetFog(FogSettings fog);
  static Color Ambient();
  static void SetAmbient(Color ambient);

  GLOAM_STATIC_CLASS(RenderSettings)
};

}  // namespace gloam
