#pragma once
// What a ray cast or a sweep found.

#include "engine/core/math.h"
#include "engine/core/services.h"

#include <cstdint>
#include <limits>

namespace gloam {

class Collider;

struct RaycastHit {
  Vec3 point{0, 0, 0};           // where the surface was touched
  Vec3 normal{0, 1, 0};          // of the surface there, facing the caster
  float distance = 0;            // how far the ray, or the swept shape's center, travelled
  Collider* collider = nullptr;  // valid for the rest of the frame
};

// For a cast that goes on until it hits something.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();
// Every layer but "Ignore Raycast": what casts see unless told otherwise.
inline constexpr std::uint32_t kDefaultRaycastLayers =
    layers::kAll & ~(1u << layers::kIgnoreRaycast);

}  // namespace gloam
