#pragma once
// The level's registry of named requirements. Scripted events mark names done when they play;
// tap targets arm only once all of their names are done. Names are compared exactly (case and
// spaces count) and looked up by a walk of the list on every call: the list is short and is the
// designer's, so a name may occur twice — IsDone reads the first entry, SetDone writes them all.
// The flags start as authored each time the game scene loads; nothing stores them.

#include <string>
#include <vector>

#include "engine/core.h"

namespace gloam::game {

struct Requirement {
  std::string name;
  bool done = false;
};

class Requirements : public Component {
  GLOAM_CLASS(Requirements)
 public:
  static Ref<Requirements> instance;  // set on the registry's first frame

  std::vector<Requirement> list;

  void OnFirstFrame() override;

  // Without a live registry SetDone changes nothing and IsDone answers false; both log a line.
  static void SetDone(std::string name, bool isDone);
  static bool IsDone(std::string name);
};

}  // namespace gloam::game

namespace gloam {

// In level data a requirement is {"name": text, "done": bool}; "done" may be left out.
template <>
struct FieldTraits<game::Requirement> {
  static std::string Name() { return "requirement"; }
  static Json ToJson(const game::Requirement& r);
  static game::Requirement FromJson(const Json& j, const ValueContext& ctx);
};
GLOAM_VALUE_TYPE(game::Requirement);

}  // namespace gloam
