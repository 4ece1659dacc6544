/*
 * Turns sizes from level data, which may be zero or negative, into dimensions Bullet can use, by
 * taking absolute values and holding them within bounds.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace gloam {

void FitMargin(btConvexInternalShape& shape, float thinnestHalfExtent) {
  shape.setMargin(std::min(shape.getMargin(), thinnestHalfExtent));
}

float LargestScale(const Vec3& scale) {
  return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

std::unique_ptr<btCapsuleShape> MakeCapsule(float radius, float height, const Vec3& scale) {
  const float r =
      std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z)), kMinExtent);
  // With unit scale, radius 0.5 and height 0.6, h is raised to 1, leaving a cylinder part of
  // length 0.
  const float h = std::max(std::abs(height * scale.y), 2 * r);
  return std::make_unique<btCapsuleShape>(r, h - 2 * r);
}

}  // namespace gloam
