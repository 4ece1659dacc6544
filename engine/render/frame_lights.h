#pragma once
// The lights of one frame and which of them each draw needs (module-internal). Every shining
// light is kept; a draw gets only those that reach its bounding box, at most shaders::kMaxLights,
// in the order the lit program's arrays take them (see LitVariant). The shadowing spots nearest
// the camera that it can see get a shadow map each; the others shine without one.

#include <cstdint>
#include <vector>

#include "engine/render/visibility.h"

namespace gloam {

class World;
struct RenderSettings;

// One light as the lit program takes it.
struct FrameLight {
  Vec4 position{0};            // xyz; w = 1 / range squared
  Vec4 direction{0, 0, 1, 0};  // xyz, the way it shines
  Vec3 color{0};               // rgb times intensity
  Vec2 cone{-2, -1.5f};        // cosines of the outer and inner cone
  LightReach reach;
  bool directional = false;
  int shadowLayer = -1;  // its layer of the shadow maps, or -1
  Mat4 shadowMatrix{1};
  Bounds box;       // holds everything a positional light reaches
  ScreenRect rect;  // the pixels it can light
};

// The lights one draw loops over: indices into FrameLights::All() in the program's order.
struct LightSet {
  std::vector<int> lights;
  int shadowedSpots = 0, spots = 0, directionals = 0;  // spots include points

  bool operator==(const LightSet& other) const { return lights == other.lights; }
};

class FrameLights {
 public:
  FrameLights(World& world, const Mat4& viewProjection, const Vec3& eye, int width, int height);

  const std::vector<FrameLight>& All() const { return lights_; }
  // Layers in use; shadow layer i is drawn from the light whose shadowLayer is i.
  const std::vector<int>& Shadowed() const { return shadowed_; }
  // The lights that reach `box`; none when fog hides it wholly (`fogEnd` > 0).
  LightSet For(const Bounds& box, const Vec3& eye, float fogEnd) const;
  // `set` without the lights whose bit (by position in set.lights) is in `dropped`.
  static LightSet Without(const LightSet& set, std::uint32_t dropped, const std::vector<FrameLight>& all);

 private:
  std::vector<FrameLight> lights_;
  std::vector<int> shadowed_;
};

}  // namespace gloam
