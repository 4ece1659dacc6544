#pragma once
// The answer of a path query: how far it gets and the corners of its straight path.
//   Complete  the path reaches the end point.
//   Partial   the end cannot be reached; the path leads to the reachable point nearest to it.
//   Invalid   the start or the end lies off the mesh (or there is no mesh); no corners.

#include "engine/core/math.h"
#include "engine/reflect/value_codec.h"

#include <vector>

namespace gloam {

enum class NavPathStatus { Complete, Partial, Invalid };

template <>
struct EnumNames<NavPathStatus> {
  static constexpr std::pair<NavPathStatus, const char*> values[] = {
      {NavPathStatus::Complete, "complete"},
      {NavPathStatus::Partial, "partial"},
      {NavPathStatus::Invalid, "invalid"}};
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // from the start (on the mesh) to the end or the nearest point to it

  // Along the corners, in metres.
  float Length() const;
};

}  // namespace gloam
