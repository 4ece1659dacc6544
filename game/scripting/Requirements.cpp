/*
 * Keeps the named flags behind two class-wide calls and translates them to and from level data.
 * SetDone and IsDone first pass through LiveRegistry, so callers need no reference to the registry
 * but get an answer only after its first frame has set instance. The codec at the end lets the
 * reflected list be read and written entry by entry.
 */
#include "game/scripting/Requirements.h"

#include "engine/reflect/field_traits.h"
#include "game/LiveInstance.h"

namespace gloam::game {

Ref<Requirements> Requirements::instance;

GLOAM_DESCRIBE(Requirements, Component) {
  r.ClassWide("instance", &Requirements::instance);
  r.Field("list", &Requirements::list);
  r.ClassOperation("SetDone", &Requirements::SetDone);
  r.ClassOperation("IsDone", &Requirements::IsDone);
}

namespace {
// Gives null without a usable registry, so both callers test the result; the operation name makes
// the log line say which call came too early or too late.
Requirements* LiveRegistry(const char* operation) {
  return LiveInstance(Requirements::instance, std::string("Requirements.") + operation, "registry");
}
}  // namespace

void Requirements::OnFirstFrame() { instance = this; }

void Requirements::SetDone(std::string name, bool isDone) {
  Requirements* registry = LiveRegistry("SetDone");
  if (!registry) return;
  for (Requirement& entry : registry->list)
    if (entry.name == name) entry.done = isDone;
}

bool Requirements::IsDone(std::string name) {
  Requirements* registry = LiveRegistry("IsDone");
  if (!registry) return false;
  for (const Requirement& entry : registry->list)
    if (entry.name == name) return entry.done;
  // A name that is not listed reads the same as one not yet done, and nothing is logged for it.
  return false;
}

}  // namespace gloam::game

namespace gloam {

Json FieldTraits<game::Requirement>::ToJson(const game::Requirement& r) {
  return {{"name", r.name}, {"done", r.done}};
}

game::Requirement FieldTraits<game::Requirement>::FromJson(const Json& j, const ValueContext& ctx) {
  if (!j.is_object())
    throw ValueError("expected {\"name\": text, \"done\": bool}, got " + DescribeJson(j));
  game::Requirement requirement;
  // Keys may come in either order and a missing one keeps its default: {"name": "door"} gives
  // door, not done. Any other key throws, so a misspelt "done" is not passed over.
  for (const auto& [key, value] : j.items()) {
    if (key == "name")
      requirement.name = FieldTraits<std::string>::FromJson(value, ctx);
    else if (key == "done")
      requirement.done = FieldTraits<bool>::FromJson(value, ctx);
    else
      throw ValueError("unknown key \"" + key + "\" of a requirement");
  }
  return requirement;
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::game::Requirement)
