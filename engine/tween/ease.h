#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the
// way from the start value to the end value. Level data names them ("linear", "outQuad", ...).

#include "engine/reflect/value_codec.h"

#include <utility>

namespace gloam {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
};

// The curve a tween gets unless it is given another.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share for a progress `t` in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

template <>
struct EnumNames<Ease> {
  static constexpr std::pair<Ease, const char*> values[] = {
      {Ease::Linear, "linear"},       {Ease::InQuad, "inQuad"},
      {Ease::OutQuad, "outQuad"},     {Ease::InOutQuad, "inOutQuad"},
      {Ease::InSine, "inSine"},       {Ease::OutSine, "outSine"},
      {Ease::InOutSine, "inOutSine"}, {Ease::InCubic, "inCubic"},
      {Ease::OutCubic, "outCubic"},   {Ease::InOutCubic, "inOutCubic"},
  };
};

}  // namespace gloam
