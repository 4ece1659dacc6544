/*
 * Computes the easing curves in closed form. The Out curves mirror their In curves through u, and
 * the quadratic and cubic InOut curves join two halves that both reach 0.5 at t = 0.5.
 */
#include "engine/tween/ease.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace gloam {

float EaseValue(Ease ease, float t) {
  constexpr float kHalfPi = glm::half_pi<float>();
  constexpr float kPi = glm::pi<float>();
  const float u = 1 - t;  // progress still to go
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      // 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
  }
  return t;
}

}  // namespace gloam
