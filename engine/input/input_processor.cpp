/*
 * Parses a text list of processor calls into InputProcessor values and runs them over input
 * values. ParseList settles name, kind and parameters once, so Apply only switches on the kind and
 * needs no text. One-component values travel in a Vec2 too, which lets a single Apply serve both
 * sorts.
 */
#include "engine/input/input_processor.h"

#include "engine/input/call_list.h"
#include "engine/input/input_control.h"
#include "engine/reflect/field_traits.h"

namespace gloam {

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text) {
  std::vector<InputProcessor> processors;
  for (const CallText& call : ParseCallList(text)) {
    // Apply reads these by place, min from x and max from y for StickDeadzone, so the order of
    // each known list matters.
    auto make = [&](Kind kind, std::initializer_list<std::pair<std::string_view, float>> known) {
      const std::vector<float> p = TakeParameters(call, known);
      processors.push_back(
          InputProcessor(call.name, kind, Vec2(p.size() > 0 ? p[0] : 0, p.size() > 1 ? p[1] : 0)));
    };
    if (call.name == "ScaleVector2")
      make(Kind::ScaleVector2, {{"x", 1.0f}, {"y", 1.0f}});
    else if (call.name == "InvertVector2")
      make(Kind::InvertVector2, {{"invertX", 1.0f}, {"invertY", 1.0f}});
    else if (call.name == "NormalizeVector2")
      make(Kind::NormalizeVector2, {});
    else if (call.name == "StickDeadzone")
      make(Kind::StickDeadzone, {{"min", 0.125f}, {"max", 0.925f}});
    else if (call.name == "Scale")
      make(Kind::Scale, {{"factor", 1.0f}});
    else if (call.name == "Invert")
      make(Kind::Invert, {});
    else
      throw ValueError("unknown processor \"" + call.name + "\"");
  }
  return processors;
}

bool InputProcessor::ForVectors() const { return kind_ != Kind::Scale && kind_ != Kind::Invert; }

Vec2 InputProcessor::Apply(Vec2 value) const {
  switch (kind_) {
    case Kind::ScaleVector2:
      return value * parameters_;
    case Kind::InvertVector2:
      return {parameters_.x != 0 ? -value.x : value.x, parameters_.y != 0 ? -value.y : value.y};
    case Kind::NormalizeVector2:
      // Normalizing zero would divide by its length of zero and give NaN.
      return value == Vec2(0) ? value : glm::normalize(value);
    case Kind::StickDeadzone:
      return StickDeadZone(value, parameters_.x, parameters_.y);
    case Kind::Scale:
      return value * parameters_.x;
    case Kind::Invert:
      return -value;
  }
  return value;
}

Vec2 ApplyProcessors(const std::vector<InputProcessor>& processors, Vec2 value) {
  // Order counts: ScaleVector2(x=2) then NormalizeVector2 turns (1, 0) into (1, 0), the reverse
  // order into (2, 0).
  for (const InputProcessor& processor : processors) value = processor.Apply(value);
  return value;
}

}  // namespace gloam
