/*
 * Blends light probes at a point by trilinear weights, and packs light colours into RGBM bytes and
 * back. The encoder and decoder share kRgbmRange, so pages written with one range must be read
 * with the same one.
 */
#include "engine/render/baked_light.h"

#include <algorithm>
#include <cmath>

namespace gloam {

LightProbe LightProbeGrid::Sample(const Vec3& point, const Vec3& fallback) const {
  LightProbe out;
  out.constant = fallback;
  if (probes.empty()) return out;
  const Vec3 cell = (point - origin) / std::max(spacing, 1e-6f);
  const glm::ivec3 last = glm::max(counts - 1, glm::ivec3(0));
  // Clamping both base and t gives a point outside the grid the light at its nearest edge.
  const glm::ivec3 base = glm::clamp(glm::ivec3(glm::floor(cell)), glm::ivec3(0), last);
  const Vec3 t = glm::clamp(cell - Vec3(base), Vec3(0), Vec3(1));
  LightProbe sum;
  float weights = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::ivec3 d{corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
    const glm::ivec3 at = glm::min(base + d, last);
    const LightProbe& p = probes[static_cast<std::size_t>(at.x + counts.x * (at.y + counts.y * at.z))];
    if (!p.valid) continue;
    // Each axis takes 1 - t where d is 0 and t where d is 1: with t = (0.25, 0, 0), corners 0 and
    // 1 weigh 0.75 and 0.25.
    const Vec3 w3 = glm::mix(Vec3(1) - t, t, Vec3(d));
    const float w = w3.x * w3.y * w3.z;
    sum.constant += p.constant * w;
    sum.slope += p.slope * w;
    weights += w;
  }
  if (weights <= 1e-6f) return out;
  // Skipped probes leave the weights short of 1; dividing by their sum keeps the result from
  // darkening beside walls.
  sum.constant /= weights;
  sum.slope *= 1 / weights;
  sum.valid = true;
  return sum;
}

Vec3 DecodeRgbm(const std::uint8_t* rgba) {
  return Vec3(rgba[0], rgba[1], rgba[2]) * (static_cast<float>(rgba[3]) * kRgbmRange / (255.0f * 255.0f));
}

void EncodeRgbm(const Vec3& light, std::uint8_t* rgba) {
  const Vec3 c = glm::clamp(light, Vec3(0), Vec3(kRgbmRange));
  const float peak = std::max({c.x, c.y, c.z, 1e-6f});
  // Rounding up keeps the scaled peak within 255: a peak of 1 gives 31.875, so m is 32 and the
  // peak is stored as 254.
  const float m = std::clamp(std::ceil(peak / kRgbmRange * 255.0f), 1.0f, 255.0f);
  const float scale = 255.0f * 255.0f / (m * kRgbmRange);
  for (int i = 0; i < 3; ++i)
    rgba[i] = static_cast<std::uint8_t>(std::clamp(std::lround(c[i] * scale), 0L, 255L));
  rgba[3] = static_cast<std::uint8_t>(m);
}

}  // namespace gloam
