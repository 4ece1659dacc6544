/*
 * Registers the reflected base class of components, with "enabled" going through its setter, and
 * hands activation changes and delayed calls on to the World.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace gloam {

const ClassInfo& Component::StaticClass() {
  static ClassInfo info = [] {
    ClassInfo c("Component", nullptr);
    ClassBuilder<Component> r(c);
    r.Property("enabled", &Component::Enabled, &Component::SetEnabled);
    return c;
  }();
  return info;
}

Transform& Component::transform() const { return object_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object only the flag is stored: world_ starts out null, and world() dereferences it
  // unchecked.
  if (object_) world().UpdateActivation(*this);
}

void Component::Schedule(std::string_view operation, float delay) {
  world().Schedule(*this, operation, delay);
}

void Component::CancelScheduled(std::string_view operation) {
  world().CancelScheduled(*this, operation);
}

bool Component::IsScheduled(std::string_view operation) const {
  return world().IsScheduled(*this, operation);
}

}  // namespace gloam
