#pragma once
// Lines in world space that tools draw over the scene for one frame (the navmesh, paths). They
// are drawn after the scene, hidden where the scene stands in front of them, before the overlay.

#include "engine/core/math.h"

#include <vector>

namespace gloam {

struct DebugLine {
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};
  Color color{1, 1, 1, 1};
};

using DebugLines = std::vector<DebugLine>;

}  // namespace gloam
