#pragma once
// The baked light of the scene being drawn (see engine/lightmap): the lightmap pages, and the
// probes that light whatever has no lightmap (creatures, props that move, the flashlight held).
// The lightmaps hold, per texel, the light falling on a surface as the lit program's sum of
// lights would give it (colour = albedo x light): the scene's ambient light, occluded, the
// direct light of the baked lamps with their soft shadows, and its bounces.
//
// Pages are RGBM: light = rgb x alpha x kRgbmRange, so that values above 1 survive 8 bits.
// A probe holds the light a surface of any facing gets at its place, as a constant and a slope
// along the normal (the first two bands of spherical harmonics, already convolved with the
// cosine): light(n) = constant + slope * n.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace gloam {

inline constexpr float kRgbmRange = 8;

struct LightProbe {
  Vec3 constant{0};
  glm::mat3 slope{0.0f};  // columns: the change of light along x, y and z of the normal
  bool valid = false;  // false for probes inside walls, which see mostly back faces
};

// Probes on a regular grid: probe (i, j, k) stands at origin + spacing * (i, j, k), and is
// probes[i + counts.x * (j + counts.y * k)].
struct LightProbeGrid {
  Vec3 origin{0};
  float spacing = 1;
  glm::ivec3 counts{0};
  std::vector<LightProbe> probes;

  // The light at a point, blended from the eight valid probes around it (the invalid ones left
  // out); `fallback` when none of them is valid or there are no probes.
  LightProbe Sample(const Vec3& point, const Vec3& fallback) const;
};

struct BakedLight {
  std::vector<Image> pages;
  LightProbeGrid probes;
};

Vec3 DecodeRgbm(const std::uint8_t* rgba);
void EncodeRgbm(const Vec3& light, std::uint8_t* rgba);

}  // namespace gloam
