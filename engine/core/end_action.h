#pragma once
// End actions: an ordered list of calls wired in level data, each an operation on an object (or
// on one component of it) with an optional argument of a simple type.

#include "engine/core/ref.h"
#include "engine/reflect/value_codec.h"

#include <memory>

#include <string>
#include <vector>

namespace gloam {

class Component;
class SceneObject;

struct EndAction {
  Ref<SceneObject> target;
  Ref<Component> component;  // set when the level named one component of the target
  std::string operation;
  std::shared_ptr<const Json> argument;  // empty when the operation takes none
  // The target object's path when the action was bound in a scene (empty in copies): a target
  // removed since is looked up again by it, so that a kept-alive object which replaced the
  // scene's duplicate of itself answers the scene's actions.
  std::string path;
};

using EndActions = std::vector<EndAction>;
GLOAM_VALUE_TYPE(EndActions);

// Runs each action in order; a target removed since the load is looked up again by its path, and
// skipped when nothing is there.
void Invoke(const EndActions& actions);

// Operations every scene object answers in end actions and calls, besides its components'.
bool IsObjectOperation(std::string_view name);

}  // namespace gloam
