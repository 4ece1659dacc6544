#pragma once
// Helpers that keep Bullet shapes well formed when level data gives tiny, zero or negative sizes
// (module-internal).

#include "engine/core/math.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace gloam {

// No shape gets thinner than this (metres): Bullet's contact and cast code needs some volume.
inline constexpr float kMinExtent = 1e-3f;

// Bullet rounds convex shapes by their margin, drawn inside the box's faces; a margin larger
// than the thinnest half extent would turn the box inside out.
void FitMargin(btConvexInternalShape& shape, float thinnestHalfExtent);

// The largest absolute component: how a round shape's radius follows a non-uniform scale.
float LargestScale(const Vec3& scale);

// A capsule along Y, `height` from end to end (caps included, never less than its diameter);
// the radius follows the larger of the X and Z scales, the height the Y scale.
std::unique_ptr<btCapsuleShape> MakeCapsule(float radius, float height, const Vec3& scale);

}  // namespace gloam
