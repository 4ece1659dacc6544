/*
 * Follows the level's list of objective steps by checking every frame which of them is still open.
 * Reached picks the step, and OnFrame compares its text with the class-wide `current`; a
 * difference updates `current` and puts the new text on the HUD with a fresh timer. The codec at
 * the end reads and writes the steps as level data.
 */
#include "game/flow/Objectives.h"

#include <algorithm>

#include "engine/reflect/field_traits.h"
#include "game/scripting/Requirements.h"

namespace gloam::game {

std::string Objectives::current;

GLOAM_DESCRIBE(Objectives, Component) {
  r.ClassWide("current", &Objectives::current);
  r.Field("steps", &Objectives::steps);
  r.Field("line", &Objectives::line);
  r.Field("showSeconds", &Objectives::showSeconds).Range(0, FieldRange::kNoMax);
}

// Walks the steps afresh and returns a reference, so an unchanged objective costs no copy; kNone
// is static to outlive the call. If the first and third requirements are done but the second is
// not, the second step's text comes back.
const std::string& Objectives::Reached() const {
  static const std::string kNone;
  const Requirements* registry = Requirements::instance.get();
  for (const ObjectiveStep& step : steps) {
    if (step.until.empty() || !registry) return step.text;
    const auto entry = std::find_if(registry->list.begin(), registry->list.end(),
                                    [&](const Requirement& r) { return r.name == step.until; });
    // A name the registry does not list counts as not done, so the objective stays at that step.
    if (entry == registry->list.end() || !entry->done) return step.text;
  }
  return steps.empty() ? kNone : steps.back().text;
}

void Objectives::OnFirstFrame() {
  current.clear();
  if (line) line->object().Activate(false);
}

void Objectives::OnFrame() {
  // Real time: the line keeps its moment on the screen while the game stands still.
  if (line && line->object().Active()) {
    shownFor_ += world().clock().realFrameTime;
    if (shownFor_ >= showSeconds) line->object().Activate(false);
  }
  // Compared every frame, copied only when it changes.
  const std::string& reached = Reached();
  if (reached == current) return;
  current = reached;
  if (!line || current.empty()) return;
  line->SetText(current);
  line->object().Activate(true);
  shownFor_ = 0;
}

// `current` is static and would otherwise outlive this component with the last objective still in
// it.
void Objectives::OnRemove() { current.clear(); }

}  // namespace gloam::game

namespace gloam {

Json FieldTraits<game::ObjectiveStep>::ToJson(const game::ObjectiveStep& step) {
  return {{"text", step.text}, {"until", step.until}};
}

game::ObjectiveStep FieldTraits<game::ObjectiveStep>::FromJson(const Json& j,
                                                               const ValueContext& ctx) {
  if (!j.is_object())
    throw ValueError("expected {\"text\": text, \"until\": requirement}, got " + DescribeJson(j));
  game::ObjectiveStep step;
  // A missing key leaves its text empty; an unknown one is refused, so a misspelt "until" cannot
  // pass for a step that never ends.
  for (const auto& [key, value] : j.items()) {
    if (key == "text")
      step.text = FieldTraits<std::string>::FromJson(value, ctx);
    else if (key == "until")
      step.until = FieldTraits<std::string>::FromJson(value, ctx);
    else
      throw ValueError(UnknownKey(key, " of an objective step"));
  }
  return step;
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::game::ObjectiveStep)
