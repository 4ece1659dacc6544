/*
 * Computes the current value of one source at the moment of asking, keeping no state between
 * calls. A control is read on each permitted device and the strongest reading wins; a composite
 * reads its parts the same way and combines them into a vector. An empty result means nothing
 * could be read, which differs from a reading of zero.
 */
#include "engine/input/binding_source.h"

#include "engine/input/action_map.h"

#include <cmath>

namespace gloam {

namespace {

float MagnitudeOf(Vec2 value, bool vector) {
  return vector ? glm::length(value) : std::abs(value.x);
}

std::optional<SourceReading> ReadControl(const ControlBinding& source, const ActionMap& map) {
  if (!map.Uses(source.binding)) return std::nullopt;
  std::optional<SourceReading> best;
  for (const InputDevice* device : map.DevicesFor(source.path.device)) {
    const Vec2 value =
        ApplyProcessors(source.processors, device->control(source.path.control).ReadVec2());
    const float magnitude = MagnitudeOf(value, source.path.IsVector());
    // Compares after the processors have run. An axis at -0.8 beats one at 0.5 and keeps its sign;
    // on a tie the earlier device stays.
    if (!best || magnitude > best->magnitude) best = SourceReading{value, magnitude};
  }
  return best;
}

std::optional<SourceReading> ReadComposite(const CompositeBinding& source, const ActionMap& map) {
  bool any = false;
  float part[CompositeBinding::kPartCount] = {};
  for (int i = 0; i < CompositeBinding::kPartCount; ++i) {
    for (const ControlBinding& binding : source.parts[i]) {
      const auto reading = ReadControl(binding, map);
      if (!reading) continue;
      any = true;
      const float amount = source.mode == CompositeMode::Analog
                               ? reading->magnitude
                               : (reading->magnitude >= kPressPoint ? 1.0f : 0.0f);
      // Several bindings of one part do not add up; the strongest counts.
      part[i] = std::max(part[i], amount);
    }
  }
  if (!any) return std::nullopt;
  using C = CompositeBinding;
  Vec2 value(part[C::kPartRight] - part[C::kPartLeft], part[C::kPartUp] - part[C::kPartDown]);
  // Up and right together give (1, 1), scaled to about (0.71, 0.71). Opposite parts cancel to
  // zero, which has no direction and must not reach normalize, as it would divide by zero.
  if (source.mode == CompositeMode::DigitalNormalized && value != Vec2(0))
    value = glm::normalize(value);
  value = ApplyProcessors(source.processors, value);
  return SourceReading{value, glm::length(value)};
}

}  // namespace

std::optional<SourceReading> ReadSource(const BindingSource& source, const ActionMap& map) {
  if (const auto* control = std::get_if<ControlBinding>(&source)) return ReadControl(*control, map);
  return ReadComposite(std::get<CompositeBinding>(source), map);
}

}  // namespace gloam
