#pragma once
// What an action reads, resolved from its bindings when the asset is read: single controls, and
// 2-D vector composites made of up/down/left/right parts.

#include "engine/input/control_path.h"
#include "engine/input/input_processor.h"

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace gloam {

class ActionMap;

struct ControlBinding {
  int binding;  // index among the map's bindings
  ControlPath path;
  std::vector<InputProcessor> processors;
};

// How a 2DVector composite turns its parts into a vector ("mode" parameter, 0 by default).
enum class CompositeMode {
  DigitalNormalized = 0,  // each part pressed or not; the sum normalised to length 1
  Digital = 1,            // each part pressed or not; not normalised
  Analog = 2,             // each part's own value; not normalised
};

struct CompositeBinding {
  enum Part { kPartUp, kPartDown, kPartLeft, kPartRight, kPartCount };
  int binding;
  CompositeMode mode = CompositeMode::DigitalNormalized;
  std::vector<InputProcessor> processors;
  std::array<std::vector<ControlBinding>, kPartCount> parts;
};

using BindingSource = std::variant<ControlBinding, CompositeBinding>;

struct SourceReading {
  Vec2 value{0, 0};
  float magnitude = 0;
};

// The value of one source on the devices the map may read, or nothing when the binding mask
// leaves it out or no device of its layout is there. A control binding bound to several devices
// (two gamepads) reads the one with the largest value.
std::optional<SourceReading> ReadSource(const BindingSource& source, const ActionMap& map);

}  // namespace gloam
