/*
 * Adds up corner-to-corner distances; fewer than two corners give 0.
 */
#include "engine/nav/nav_path.h"

namespace gloam {

float NavPath::Length() const {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace gloam
