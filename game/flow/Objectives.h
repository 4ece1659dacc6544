#pragma once
// The player's objective, from level data: a list of steps, each a line to show until its
// requirement is done ("Find the cellar key" until "cellarKey"); the objective is the first
// step whose requirement is not done yet (a step without one stays once reached). Whenever it
// changes, the HUD's line shows it for showSeconds; the pause menu shows it all the time
// (Objectives::current).
//
//   { "type": "Objectives", "line": "Canvas/Objective",
//     "steps": [ {"text": "Find a way out", "until": "cellarKey"}, {"text": "Get out"} ] }

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

struct ObjectiveStep {
  std::string text;
  std::string until;  // a requirement's name; empty: never done
};

class Objectives : public Component {
  GLOAM_CLASS(Objectives)
 public:
  static std::string current;  // the objective's line; empty without one

  std::vector<ObjectiveStep> steps;
  Ref<Text> line;  // on the HUD
  float showSeconds = 5;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemove() override;

 private:
  const std::string& Reached() const;

  float shownFor_ = 0;
};

}  // namespace gloam::game

namespace gloam {

// In level data a step is {"text": text, "until": requirement name}; "until" may be left out.
template <>
struct FieldTraits<game::ObjectiveStep> {
  static std::string Name() { return "objective step"; }
  static Json ToJson(const game::ObjectiveStep& step);
  static game::ObjectiveStep FromJson(const Json& j, const ValueContext& ctx);
};
GLOAM_VALUE_TYPE(game::ObjectiveStep);

}  // namespace gloam
