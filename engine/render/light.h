#pragma once
// The light component: spot, point or directional, with intensity, range, cone angle, colour and
// a shadow mode. A light shines while the component is enabled and its object active.
//
// A `baked` light is one the level never moves or switches: `gloam bake` puts its light (with
// soft shadows as from a ball of radius `size`, and its bounces) into the scene's lightmaps and
// probes. While a bake of the scene is loaded it is not lit per pixel, but for the part of its
// intensity above what was baked (a flare, as lightning gives the windows).

#include "engine/core.h"

namespace gloam {

enum class LightType { Spot, Point, Directional };
enum class ShadowMode { None, Soft };

template <>
struct EnumNames<LightType> {
  static constexpr std::pair<LightType, const char*> values[] = {
      {LightType::Spot, "spot"}, {LightType::Point, "point"}, {LightType::Directional, "directional"}};
};
template <>
struct EnumNames<ShadowMode> {
  static constexpr std::pair<ShadowMode, const char*> values[] = {{ShadowMode::None, "none"},
                                                                   {ShadowMode::Soft, "soft"}};
};

class Light : public Component {
  GLOAM_CLASS(Light)
 public:
  LightType type = LightType::Spot;
  float intensity = 1;
  float range = 10;
  float coneAngle = 30;  // full cone, degrees
  Color color{1, 1, 1, 1};
  ShadowMode shadows = ShadowMode::None;
  bool baked = false;
  float size = 0.1f;  // metres: the radius of the lamp, for the soft edges of its baked shadows

  // Set while a bake of the scene is loaded: the intensity already in its lightmaps, else 0.
  float bakedIntensity = 0;

  bool IsShining() const { return Live(); }
  void OnCreate() override;
};

}  // namespace gloam
